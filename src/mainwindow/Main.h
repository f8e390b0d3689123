#pragma once

// Starts the program: data folder, picture folders, catalogue, splash, main window.
int Main(int argc, char *argv[]);
