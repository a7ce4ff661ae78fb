// Vessaterm: the CLI terminal applet of Vrel controller subsystems.
#include "terminal/shell/AppletApp.h"

vessaterm::CAppletApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
