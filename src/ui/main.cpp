/*
 * Hands the command line to RunQuillmark and returns its exit code.
 */
#include "ui/app_start.h"

int main(int argc, char** argv) { return qm_ui::RunQuillmark(argc, argv); }
