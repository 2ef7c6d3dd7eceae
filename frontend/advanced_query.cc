#include "frontend/advanced_query.h"

#include <QRegularExpression>
#include <QStringList>

#include "frontend/query.h"

namespace movaro::telvane {
namespace {

// The answer's four labels, in the order of its lines.
constexpr const char16_t* kLabels[] = {u"【区  号】", u"【所属省】", u"【所属市】", u"【类  别】"};

// The four fields of an answer, or all empty when the answer is not four labelled lines.
struct AnswerFields {
  QString area_code;
  QString province;
  QString city;
  QString card_type;
};

// Splits an answer of the lookup library into its fields.
AnswerFields ParseAnswer(const QString& answer) {
  QStringList lines = answer.split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  if (lines.size() != 4) return {};
  QString fields[4];
  for (int i = 0; i < 4; ++i) {
    const QString label = QString::fromUtf16(kLabels[i]);
    if (!lines[i].startsWith(label)) return {};
    fields[i] = lines[i].mid(label.size());
  }
  return {fields[0], fields[1], fields[2], fields[3]};
}

}  // namespace

QString NormalizeMobileNumber(const QString& typed) {
  QString number = typed.normalized(QString::NormalizationForm_KC);
  number.removeIf([](QChar c) { return c.isSpace() || c == u'-'; });
  static const QRegularExpression kCountryCode(QStringLiteral("^(?:\\+86|0086|86)([0-9]{11})$"));
  const QRegularExpressionMatch m = kCountryCode.match(number);
  return m.hasMatch() ? m.captured(1) : number;
}

QString AdvancedQuery(LibraryBinding& library, const QString& typed) {
  const QString number = NormalizeMobileNumber(typed);
  static const QRegularExpression kMobile(QStringLiteral("^1[0-9]{10}$"));
  if (!kMobile.match(number).hasMatch()) {
    return QStringLiteral("请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字");
  }

  const QString prefix = number.left(7);
  const AnswerFields f = ParseAnswer(QueryAnswer(library, number));
  // The library holds places and card types only; no name is ever guessed. Single spaces
  // keep the place, the area code and the card type within the one-line box.
  const QString name = QStringLiteral("姓名:无记录");
  if (f.province.isEmpty()) {
    return QStringLiteral("手机号码归属地：未知 %1 详细信息：号段%2不在号段表中").arg(name, prefix);
  }
  const QString place = f.city == f.province ? f.province : f.province + f.city;
  return QStringLiteral("手机号码归属地：%1 区号%2 %3 详细信息：%4 号段%5")
      .arg(place, f.area_code, name, f.card_type, prefix);
}

}  // namespace movaro::telvane
