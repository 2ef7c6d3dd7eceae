#include "frontend/query.h"

#include <string>

#include "frontend/gbk.h"

namespace movaro::telvane {

QString QueryAnswer(LibraryBinding& library, const QString& number) {
  const std::string number_bytes = ToGbk(number);
  std::string buffer = ToGbk(QString(kAnswerBufferSize, u' '));
  library.Zhm(number_bytes.c_str(), buffer.data());

  // Only spaces are trimmed: the CR LF that ends the answer's last line stays.
  const QString text = FromGbk(buffer);
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin);
}

}  // namespace movaro::telvane
