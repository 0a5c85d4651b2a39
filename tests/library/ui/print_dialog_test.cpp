// "Print Banks": the pages go into a PDF file whose text holds the bank's
// heading and names; a printer that cannot start is reported.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <map>

#include "editors/program/controls/gui_app.h"
#include "library/bank_cache.h"
#include "library/ui/print_dialog.h"
#include "support/temp_home.h"

namespace vantor::files::ui {
namespace {

// The text of a PDF the toolkit wrote: every object's stream is inflated,
// each font's ToUnicode map read, and the glyphs every text object shows (the
// toolkit shows them one by one, with the font chosen by Tf) turned back into
// characters; one line per text object.
QString pdfText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray pdf = file.readAll();
  std::map<int, QByteArray> dicts, streams;  // by object number
  const QRegularExpression object(R"((\d+) 0 obj\s*<<(.*?)>>\s*(stream\r?\n)?)",
                                  QRegularExpression::DotMatchesEverythingOption);
  for (auto m = object.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
    const auto r = m.next();
    const int number = r.captured(1).toInt();
    dicts[number] = r.captured(2).toLatin1();
    if (r.captured(3).isEmpty()) continue;
    const qsizetype begin = r.capturedEnd(0);
    const qsizetype end = pdf.indexOf("endstream", begin);
    QByteArray raw = pdf.mid(begin, end - begin);
    if (dicts[number].contains("FlateDecode")) {
      QByteArray sized(4, '\0');
      const quint32 hint = static_cast<quint32>(raw.size()) * 20 + 4096;
      for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((hint >> (24 - 8 * i)) & 0xFF);
      raw = qUncompress(sized + raw);
    }
    streams[number] = raw;
  }
  auto hexValue = [](const QString& h) { return h.toUInt(nullptr, 16); };
  // Object number of a font's ToUnicode stream -> glyph -> character.
  auto unicodeMap = [&](int number) {
    std::map<uint, QChar> map;
    const QString text = QString::fromLatin1(streams[number]);
    const QRegularExpression range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(\[[^\]]*\]|<[0-9A-Fa-f]+>))");
    const QRegularExpression one(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)");
    for (qsizetype b = text.indexOf("beginbfrange"); b >= 0; b = text.indexOf("beginbfrange", b + 1)) {
      const QString block = text.mid(b, text.indexOf("endbfrange", b) - b);
      for (auto m = range.globalMatch(block); m.hasNext();) {
        const auto r = m.next();
        const uint lo = hexValue(r.captured(1));
        QString target = r.captured(3);
        if (target.startsWith('[')) {
          uint g = lo;
          for (auto u = QRegularExpression("<([0-9A-Fa-f]+)>").globalMatch(target); u.hasNext(); ++g)
            map[g] = QChar(hexValue(u.next().captured(1)));
        } else {
          const uint hi = hexValue(r.captured(2));
          const uint first = hexValue(target.mid(1, target.size() - 2));
          for (uint g = lo; g <= hi && g - lo < 4096; ++g) map[g] = QChar(first + (g - lo));
        }
      }
    }
    for (qsizetype b = text.indexOf("beginbfchar"); b >= 0; b = text.indexOf("beginbfchar", b + 1)) {
      const QString block = text.mid(b, text.indexOf("endbfchar", b) - b);
      for (auto m = one.globalMatch(block); m.hasNext();) {
        const auto r = m.next();
        map[hexValue(r.captured(1))] = QChar(hexValue(r.captured(2)));
      }
    }
    return map;
  };
  // Font resource names (/F7) -> their maps, from every font dictionary.
  std::map<QString, std::map<uint, QChar>> fonts;
  const QRegularExpression fontRef(R"(/(F\d+)\s+(\d+)\s+0\s+R)");
  // (Resource dictionaries nest, so the references are looked up in the whole file.)
  for (auto m = fontRef.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
    const auto r = m.next();
    const QByteArray fontDict = dicts[r.captured(2).toInt()];
    const auto tu = QRegularExpression(R"(/ToUnicode\s+(\d+)\s+0\s+R)").match(QString::fromLatin1(fontDict));
    if (tu.hasMatch()) fonts[r.captured(1)] = unicodeMap(tu.captured(1).toInt());
  }
  QString out;
  const QRegularExpression op(R"(/(F\d+)\s+[\d.]+\s+Tf|<([0-9A-Fa-f]*)>\s*Tj|\bET\b)");
  for (const auto& [number, content] : streams) {
    if (!content.contains("BT")) continue;
    const std::map<uint, QChar>* font = nullptr;
    for (auto m = op.globalMatch(QString::fromLatin1(content)); m.hasNext();) {
      const auto r = m.next();
      if (!r.captured(1).isEmpty()) {
        font = fonts.count(r.captured(1)) ? &fonts[r.captured(1)] : nullptr;
      } else if (r.captured(0) == "ET") {
        out += '\n';
      } else if (font) {
        const QString hex = r.captured(2);
        for (int i = 0; i + 4 <= hex.size(); i += 4) {
          const auto it = font->find(hexValue(hex.mid(i, 4)));
          const QChar c = it == font->end() ? QChar('?') : it->second;
          out += c == QChar('\t') ? QChar(' ') : c;  // the toolkit maps its blank glyph to a tab
        }
      }
    }
  }
  return out;
}

ShownBanks shownBanks() {
  ShownBanks shown;
  shown.programBank = 0;
  for (int k = 0; k < 128; ++k) shown.programLines.push_back(nameCacheLine(k, "Prog" + std::to_string(k)));
  shown.mixBank = 2;
  for (int k = 0; k < 100; ++k) shown.mixLines.push_back(nameCacheLine(k, "Mix" + std::to_string(k)));
  return shown;
}

TEST(PrintBanks, APdfHoldsTheHeadingAndEveryName) {
  test::ensureGuiApp();
  test::TempHome home;
  QPrinter setup;
  PrintBanksDialog dialog(setup, shownBanks);
  dialog.mixBox()->setChecked(true);
  const QString path = QString::fromStdString(home.file("banks.pdf").string());
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(path);
  std::vector<QString> errors;
  dialog.setErrorHandler([&](const QString& e) { errors.push_back(e); });
  EXPECT_TRUE(dialog.printTo(pdf).isEmpty());
  EXPECT_TRUE(errors.empty());

  const QString text = pdfText(path);
  EXPECT_TRUE(text.contains("User Program Bank")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("Mix Preset Bank 2"));
  for (const char* name : {"00  Prog0", "50  Prog50", "127  Prog127", "99  Mix99"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
  // The mix bank starts on a page of its own: two pages.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("/Type /Page\n"), 2);
}

TEST(PrintBanks, APrinterThatCannotStartIsReported) {
  test::ensureGuiApp();
  QPrinter broken;
  broken.setOutputFormat(QPrinter::PdfFormat);
  broken.setOutputFileName("/nonexistent-folder/x/banks.pdf");
  PrintBanksDialog dialog(broken, shownBanks);
  std::vector<QString> errors;
  dialog.setErrorHandler([&](const QString& e) { errors.push_back(e); });
  const QString error = dialog.printTo(broken);
  EXPECT_FALSE(error.isEmpty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].contains("could not be started")) << errors[0].toStdString();
}

}  // namespace
}  // namespace vantor::files::ui
