/*
 * Answers each complete HTTP request with the one page or a 404, then closes the connection. The
 * constructor listens on a port the system picks and ties every new socket to Serve(), which runs
 * whenever bytes arrive. Everything happens in the event loop, so a test must keep it running
 * while it waits for a page.
 */
#include "frontend/tests/qt/page_server.h"

#include <QTcpSocket>
#include <utility>

namespace telvane::qt::testing {

PageServer::PageServer(QByteArray path, QByteArray body, QObject* parent)
    : QTcpServer(parent), path_(std::move(path)), body_(std::move(body)) {
  listen(QHostAddress::LocalHost, 0);
  connect(this, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QString PageServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

void PageServer::Serve(QTcpSocket* socket) {
  // Peeking leaves an incomplete header in the socket, so the next call sees it again from its
  // start.
  const QByteArray request = socket->peek(socket->bytesAvailable());
  if (!request.contains("\r\n\r\n")) return;
  socket->readAll();
  const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
  const bool page = words.size() >= 2 && words[0] == "GET" && words[1] == path_;
  if (page) ++hits_;
  // no-store keeps the web view from answering a second navigation from its cache.
  const QByteArray body = page ? body_ : QByteArray("not found");
  socket->write((page ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                QByteArray("Content-Type: text/html; charset=utf-8\r\n"
                           "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: ") +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
  socket->disconnectFromHost();
}

}  // namespace telvane::qt::testing
