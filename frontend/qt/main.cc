// Telvane: tells where a mainland-China mobile number was issued.

#include <QApplication>
#include <cstdlib>

#include "frontend/qt/program.h"

int main(int argc, char** argv) {
  // The web view shares OpenGL contexts with the widgets; this must precede the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  telvane::qt::ConfigureApplication(app);
  telvane::qt::Program program(telvane::qt::DefaultProgramOptions());
  if (!program.Start()) return EXIT_FAILURE;
  return app.exec();
}
