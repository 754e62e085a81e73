/*
 * Hands the process's arguments to runApplication and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char *argv[]) {
  return vantrel::runApplication(argc, argv);
}
