/* Stand-in for Windows' tasklist, which Wine 8 has only as a stub that lists
 * nothing. It lists Wine's real processes as tasklist does, with the one
 * filter the updater uses: /FI "IMAGENAME eq <name>" (case-insensitive). */
#include <stdio.h>
#include <wchar.h>
// clang-format off
#include <windows.h>
#include <tlhelp32.h> /* after windows.h, which it needs */
// clang-format on

int wmain(int argc, wchar_t **argv) {
  const wchar_t *image = NULL;
  for (int i = 1; i < argc; ++i) {
    if (_wcsicmp(argv[i], L"/FI") == 0 && i + 1 < argc) {
      const wchar_t *filter = argv[++i];
      if (_wcsnicmp(filter, L"IMAGENAME eq ", 13) != 0) {
        fwprintf(stderr, L"ERROR: this stand-in knows only IMAGENAME eq\n");
        return 1;
      }
      image = filter + 13;
    }
  }
  HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (all == INVALID_HANDLE_VALUE)
    return 1;
  PROCESSENTRY32W entry = {.dwSize = sizeof entry};
  int shown = 0;
  for (BOOL more = Process32FirstW(all, &entry); more; more = Process32NextW(all, &entry)) {
    if (image && _wcsicmp(entry.szExeFile, image) != 0)
      continue;
    if (!shown++)
      wprintf(L"\nImage Name                     PID Session Name        Session#    Mem Usage\n"
              L"========================= ======== ================ =========== ============\n");
    wprintf(L"%-25ls %8lu Console                    1          0 K\n", entry.szExeFile,
            (unsigned long)entry.th32ProcessID);
  }
  CloseHandle(all);
  if (!shown)
    wprintf(L"INFO: No tasks are running which match the specified criteria.\n");
  return 0;
}
