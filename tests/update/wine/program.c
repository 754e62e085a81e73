/* Stand-in for the installed program under Wine. When started it appends one
 * line to the file named by VANTREL_TEST_MARK: its own path, its working
 * folder and the first line of version.txt beside it. With VANTREL_TEST_HOLD
 * naming a file it keeps running while that file exists, as a program the
 * coach has not closed yet. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

static void append(HANDLE file, const wchar_t *text) {
  char bytes[4 * MAX_PATH];
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
  DWORD written;
  if (size > 1)
    WriteFile(file, bytes, (DWORD)size - 1, &written, NULL);
}

int wmain(void) {
  wchar_t self[MAX_PATH], folder[MAX_PATH], cwd[MAX_PATH], version[MAX_PATH] = L"";
  GetModuleFileNameW(NULL, self, MAX_PATH);
  wcscpy(folder, self);
  wchar_t *slash = wcsrchr(folder, L'\\');
  if (slash)
    slash[1] = 0;
  GetCurrentDirectoryW(MAX_PATH, cwd);

  wchar_t versionFile[MAX_PATH];
  swprintf(versionFile, MAX_PATH, L"%lsversion.txt", folder);
  FILE *in = _wfopen(versionFile, L"r");
  if (in) {
    char line[MAX_PATH] = "";
    if (fgets(line, sizeof line, in))
      MultiByteToWideChar(CP_UTF8, 0, line, -1, version, MAX_PATH);
    fclose(in);
    version[wcscspn(version, L"\r\n")] = 0;
  }

  wchar_t mark[MAX_PATH];
  if (GetEnvironmentVariableW(L"VANTREL_TEST_MARK", mark, MAX_PATH)) {
    HANDLE file = CreateFileW(mark, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
      wchar_t line[4 * MAX_PATH];
      swprintf(line, 4 * MAX_PATH, L"%ls|%ls|%ls\n", self, cwd, version);
      append(file, line);
      CloseHandle(file);
    }
  }

  wchar_t hold[MAX_PATH];
  if (GetEnvironmentVariableW(L"VANTREL_TEST_HOLD", hold, MAX_PATH))
    while (GetFileAttributesW(hold) != INVALID_FILE_ATTRIBUTES)
      Sleep(100);
  return 0;
}
