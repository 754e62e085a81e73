/* Stand-in for Windows' find, whose Wine 8 version takes no switches: reads
 * standard input and prints the lines that hold the string; /I ignores case,
 * /N numbers the lines, /V keeps the others. Ends with 0 when a line was
 * printed, 1 when none was. */
#include <ctype.h>
#include <stdio.h>
#include <string.h>

static int contains(const char *line, const char *text, int ignoreCase) {
  const size_t n = strlen(text);
  for (const char *at = line; *at; ++at) {
    size_t i = 0;
    while (i < n && at[i] &&
           (ignoreCase ? tolower((unsigned char)at[i]) == tolower((unsigned char)text[i])
                       : at[i] == text[i]))
      ++i;
    if (i == n)
      return 1;
  }
  return n == 0;
}

int main(int argc, char **argv) {
  int ignoreCase = 0, number = 0, invert = 0;
  const char *text = NULL;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '/' && strlen(argv[i]) == 2) {
      switch (toupper((unsigned char)argv[i][1])) {
      case 'I':
        ignoreCase = 1;
        break;
      case 'N':
        number = 1;
        break;
      case 'V':
        invert = 1;
        break;
      default:
        fprintf(stderr, "FIND: Invalid switch\n");
        return 2;
      }
    } else if (!text) {
      text = argv[i];
    }
  }
  if (!text) {
    fprintf(stderr, "FIND: Parameter format not correct\n");
    return 2;
  }
  char line[4096];
  int lineNumber = 0, printed = 0;
  while (fgets(line, sizeof line, stdin)) {
    ++lineNumber;
    if (contains(line, text, ignoreCase) == invert)
      continue;
    ++printed;
    if (number)
      printf("[%d]", lineNumber);
    fputs(line, stdout);
  }
  return printed ? 0 : 1;
}
