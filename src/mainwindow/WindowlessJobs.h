#pragma once

#include "CommandLine.h"

// The jobs the command line asks for without a window (the PDF export, the imports, the
// spreadsheets, the print pictures, backups): each prints its result on stdout, or one sentence
// on stderr, and gives the program's exit status. -1 when the command line names no such job.
int runWindowlessJob(int argc, char *argv[], const CommandLine &line);
