#!/usr/bin/python3
"""Reads a calendar file with python3-icalendar, a parser independent of the
writer's library, and prints what it found as JSON: each event's fields as
text, its start and end as Unix seconds worked out from the file's own
VTIMEZONE (not from the system's zone data), and the longest physical line
in octets."""
import json
import sys

from icalendar import Calendar


def main(path):
    with open(path, 'rb') as f:
        raw = f.read()
    calendar = Calendar.from_ical(raw)
    zones = {}
    for zone in calendar.walk('VTIMEZONE'):
        zones[str(zone['TZID'])] = zone.to_tz()

    def seconds(prop):
        value = prop.dt
        tzid = prop.params.get('TZID')
        if tzid is None:
            return None, None
        # The wall-clock time as written, placed by the file's definition.
        local = zones[tzid].localize(value.replace(tzinfo=None))
        return int(local.timestamp()), tzid

    events = []
    for event in calendar.walk('VEVENT'):
        start, start_zone = seconds(event['DTSTART'])
        end, end_zone = seconds(event['DTEND'])
        events.append({
            'uid': str(event['UID']),
            'start': start,
            'end': end,
            'startZone': start_zone,
            'endZone': end_zone,
            'startText': event['DTSTART'].to_ical().decode(),
            'summary': str(event.get('SUMMARY', '')),
            'location': str(event.get('LOCATION', '')),
            'description': str(event.get('DESCRIPTION', '')),
            'status': str(event.get('STATUS', '')),
        })
    lines = raw.split(b'\r\n')
    print(json.dumps({
        'events': events,
        'zones': sorted(zones),
        'longestLine': max(len(line) for line in lines),
        'foldedLines': sum(1 for line in lines if line.startswith(b' ')),
        'crlfOnly': raw.count(b'\n') == raw.count(b'\r\n'),
    }, ensure_ascii=False))


if __name__ == '__main__':
    main(sys.argv[1])
