// Vessaview: the manager applet of Vrel controller subsystems.
#include "applet/shell/AppletApp.h"

CAppletApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
