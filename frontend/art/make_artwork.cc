// Draws the program's pictures into a directory: background.jpg, telvane.png and telvane.ico.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "frontend/art/artwork.h"

// Returns 2 for wrong usage and EXIT_FAILURE when a picture cannot be written.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // QGuiApplication has already removed the Qt options it recognises from argc and argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  namespace art = telvane::qt::art;
  const QImage icon = art::DrawIcon();
  QFile ico(dir.filePath("telvane.ico"));
  // The chain stops at the first failure, so later files are not written, but those already saved
  // stay.
  const bool ok = art::DrawBackground().save(dir.filePath("background.jpg"), "JPEG", 88) &&
                  icon.convertToFormat(QImage::Format_RGB888).save(dir.filePath("telvane.png")) &&
                  ico.open(QIODevice::WriteOnly) && ico.write(art::EncodeIco24(icon)) > 0;
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the pictures into %s\n", argv[0], argv[1]);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
