#ifndef MOVARO_FRONTEND_TESTS_QT_PAGE_SERVER_H_
#define MOVARO_FRONTEND_TESTS_QT_PAGE_SERVER_H_

#include <QByteArray>
#include <QString>
#include <QTcpServer>

// A local web server for the Qt tests, standing in for the publisher's site.
namespace telvane::qt::testing {

// A tiny HTTP server on 127.0.0.1 that serves one page and counts how often it was asked for.
// It listens on a free port from construction until it is destroyed.
class PageServer : public QTcpServer {
  Q_OBJECT

 public:
  // Starts listening; serves body as text/html at path.
  PageServer(QByteArray path, QByteArray body, QObject* parent = nullptr);

  // Returns "127.0.0.1:port", the value to use as the site's host.
  QString host() const;
  // Returns how many GET requests for the page have arrived.
  int hits() const { return hits_; }

 private:
  // Answers the request that socket has sent so far, once its header is complete.
  void Serve(class QTcpSocket* socket);

  QByteArray path_;
  QByteArray body_;
  int hits_ = 0;
};

}  // namespace telvane::qt::testing

#endif  // MOVARO_FRONTEND_TESTS_QT_PAGE_SERVER_H_
