/* Stand-in for Windows' timeout, which Wine 8 lacks: "timeout /t N [/nobreak]"
 * waits N seconds and ends with 0. */
#include <stdlib.h>
#include <string.h>
#include <windows.h>

int main(int argc, char **argv) {
  int seconds = 0;
  for (int i = 1; i < argc; ++i)
    if (_stricmp(argv[i], "/t") == 0 && i + 1 < argc)
      seconds = atoi(argv[++i]);
  Sleep((DWORD)seconds * 1000);
  return 0;
}
