// A writer for the kill test (not a test): writes the text of <source> to
// <target> as the program writes the phone's calendar file, again and again
// until it is killed.
#include "services/phone_calendar_file.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc < 3)
    return 2;
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly))
    return 3;
  const QByteArray text = source.readAll();
  const QString target = QString::fromLocal8Bit(argv[2]);
  for (;;)
    vantrel::phone_calendar::writeCalendarFile(target, text);
}
