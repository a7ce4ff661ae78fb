// Vessaview: the manager applet of Vrel controller subsystems.
#include "AppletApp.h"

CAppletApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
