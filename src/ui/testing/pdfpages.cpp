#include "ui/testing/pdfpages.h"

#include <zlib.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace ui::testing {
namespace {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // this x other, as PDF composes transformations (row vectors).
    Matrix times(const Matrix& n) const {
        return {a * n.a + b * n.c, a * n.b + b * n.d,       c * n.a + d * n.c,
                c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
    }
};

QByteArray Inflate(const QByteArray& in, bool* ok) {
    z_stream z{};
    *ok = inflateInit(&z) == Z_OK;
    if (!*ok) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    QByteArray out;
    char buffer[16384];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    *ok = r == Z_STREAM_END;
    return out;
}

class PdfFile {
  public:
    bool load(const QString& path, QString* error) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return fail(error, "cannot open " + path);
        m_data = file.readAll();
        if (!m_data.startsWith("%PDF")) return fail(error, "not a PDF");
        const qsizetype at = m_data.lastIndexOf("startxref");
        if (at < 0) return fail(error, "no startxref");
        qsizetype xref =
            m_data.mid(at + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
        if (m_data.mid(xref, 4) != "xref") return fail(error, "no xref table");
        QList<QByteArray> rows = m_data.mid(xref).split('\n');
        // "xref", then sections of "first count" and count rows of "offset generation n|f".
        std::size_t row = 1;
        while (row < std::size_t(rows.size())) {
            const QList<QByteArray> head = rows[qsizetype(row)].trimmed().split(' ');
            if (head.size() != 2) break;
            const int first = head[0].toInt();
            const int count = head[1].toInt();
            for (int i = 0; i < count; ++i) {
                const QByteArray entry = rows.value(qsizetype(row + 1 + std::size_t(i))).trimmed();
                if (entry.endsWith('n')) m_offsets[first + i] = entry.left(10).toLongLong();
            }
            row += 1 + std::size_t(count);
        }
        return true;
    }

    // The object's text up to "stream" or "endobj".
    QByteArray dictionary(int id) const {
        const auto it = m_offsets.find(id);
        if (it == m_offsets.end()) return {};
        const qsizetype start = m_data.indexOf("obj", it->second) + 3;
        qsizetype end = m_data.indexOf("endobj", start);
        const qsizetype stream = m_data.indexOf("stream", start);
        if (stream >= 0 && stream < end) end = stream;
        return m_data.mid(start, end - start);
    }

    QByteArray stream(int id) const {
        const QByteArray dict = dictionary(id);
        const auto it = m_offsets.find(id);
        if (it == m_offsets.end()) return {};
        qsizetype start = m_data.indexOf("stream", m_data.indexOf("obj", it->second)) + 6;
        if (m_data.at(start) == '\r') ++start;
        if (m_data.at(start) == '\n') ++start;
        qsizetype length = 0;
        const QString text = QString::fromLatin1(dict);
        const QRegularExpressionMatch ref =
            QRegularExpression(QStringLiteral("/Length\\s+(\\d+)\\s+0\\s+R")).match(text);
        if (ref.hasMatch()) {
            length = dictionary(ref.captured(1).toInt()).trimmed().toLongLong();
        } else {
            length = QRegularExpression(QStringLiteral("/Length\\s+(\\d+)"))
                         .match(text)
                         .captured(1)
                         .toLongLong();
        }
        QByteArray data = m_data.mid(start, length);
        if (dict.contains("/FlateDecode")) {
            bool ok = false;
            data = Inflate(data, &ok);
            if (!ok) return {};
        }
        return data;
    }

    const QByteArray& data() const { return m_data; }

  private:
    static bool fail(QString* error, const QString& why) {
        if (error) *error = why;
        return false;
    }
    QByteArray m_data;
    std::map<int, qsizetype> m_offsets;
};

QString Capture(const QByteArray& text, const char* pattern, int group = 1) {
    return QRegularExpression(QString::fromLatin1(pattern),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(QString::fromLatin1(text))
        .captured(group);
}

std::vector<int> References(const QString& text) {
    std::vector<int> ids;
    auto it = QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R")).globalMatch(text);
    while (it.hasNext()) ids.push_back(it.next().captured(1).toInt());
    return ids;
}

struct Font {
    QString name;
    std::map<unsigned, QChar> unicode;
};

std::map<unsigned, QChar> ToUnicode(const QByteArray& cmap) {
    std::map<unsigned, QChar> map;
    const QString text = QString::fromLatin1(cmap);
    const auto hex = [](const QString& s) { return s.toUInt(nullptr, 16); };
    auto ranges = QRegularExpression(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                     QRegularExpression::DotMatchesEverythingOption)
                      .globalMatch(text);
    while (ranges.hasNext()) {
        const QString block = ranges.next().captured(1);
        auto rows =
            QRegularExpression(
                QStringLiteral(
                    "<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"))
                .globalMatch(block);
        while (rows.hasNext()) {
            const QRegularExpressionMatch m = rows.next();
            const unsigned from = hex(m.captured(1));
            const unsigned to = hex(m.captured(2));
            const QString target = m.captured(3);
            if (target.startsWith(QLatin1Char('['))) {
                auto items =
                    QRegularExpression(QStringLiteral("<([0-9A-Fa-f]+)>")).globalMatch(target);
                for (unsigned code = from; code <= to && items.hasNext(); ++code) {
                    map[code] = QChar(char16_t(hex(items.next().captured(1).left(4))));
                }
            } else {
                const unsigned first = hex(target.mid(1, 4));
                for (unsigned code = from; code <= to; ++code) {
                    map[code] = QChar(char16_t(first + code - from));
                }
            }
        }
    }
    auto chars = QRegularExpression(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                    QRegularExpression::DotMatchesEverythingOption)
                     .globalMatch(text);
    while (chars.hasNext()) {
        auto rows = QRegularExpression(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"))
                        .globalMatch(chars.next().captured(1));
        while (rows.hasNext()) {
            const QRegularExpressionMatch m = rows.next();
            map[hex(m.captured(1))] = QChar(char16_t(hex(m.captured(2).left(4))));
        }
    }
    return map;
}

// Splits a content stream into operands and operators.
std::vector<QByteArray> Tokens(const QByteArray& content) {
    std::vector<QByteArray> tokens;
    qsizetype i = 0;
    const qsizetype n = content.size();
    const auto delimiter = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '<' || c == '>' ||
               c == '[' || c == ']' || c == '(' || c == ')';
    };
    while (i < n) {
        const char c = content[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '<' && i + 1 < n && content[i + 1] != '<') {
            const qsizetype end = content.indexOf('>', i);
            tokens.push_back(content.mid(i, end - i + 1));
            i = end + 1;
        } else if (c == '(') {
            int depth = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                if (content[j] == '\\') {
                    ++j;
                } else if (content[j] == '(') {
                    ++depth;
                } else if (content[j] == ')' && --depth == 0) {
                    break;
                }
            }
            tokens.push_back(content.mid(i, j - i + 1));
            i = j + 1;
        } else if (c == '[' || c == ']' || c == '<' || c == '>') {
            tokens.push_back(content.mid(i, 1));
            ++i;
        } else {
            qsizetype j = i + 1;
            while (j < n && !delimiter(content[j])) ++j;
            tokens.push_back(content.mid(i, j - i));
            i = j;
        }
    }
    return tokens;
}

PdfPage ReadPage(const PdfFile& pdf, int id, std::map<int, Font>& fonts) {
    PdfPage page;
    const QByteArray dict = pdf.dictionary(id);
    const QStringList box =
        Capture(dict, "/MediaBox\\s*\\[([^\\]]*)\\]").simplified().split(QLatin1Char(' '));
    if (box.size() == 4) {
        page.width = box[2].toDouble() - box[0].toDouble();
        page.height = box[3].toDouble() - box[1].toDouble();
    }
    // The page's fonts by resource name.
    std::map<QString, const Font*> named;
    const QString resources = Capture(dict, "/Resources\\s+(\\d+)\\s+0\\s+R");
    const QByteArray res = resources.isEmpty() ? dict : pdf.dictionary(resources.toInt());
    auto entries = QRegularExpression(QStringLiteral("/(\\w+)\\s+(\\d+)\\s+0\\s+R"))
                       .globalMatch(Capture(res, "/Font\\s*<<(.*?)>>"));
    while (entries.hasNext()) {
        const QRegularExpressionMatch m = entries.next();
        const int fontId = m.captured(2).toInt();
        if (!fonts.count(fontId)) {
            const QByteArray f = pdf.dictionary(fontId);
            Font font;
            font.name = Capture(f, "/BaseFont\\s*/([^\\s/>]+)");
            const QString cmap = Capture(f, "/ToUnicode\\s+(\\d+)\\s+0\\s+R");
            if (!cmap.isEmpty()) font.unicode = ToUnicode(pdf.stream(cmap.toInt()));
            fonts[fontId] = font;
        }
        named[m.captured(1)] = &fonts[fontId];
    }

    QByteArray content;
    const QString contents = Capture(dict, "/Contents\\s+(\\d+\\s+0\\s+R|\\[[^\\]]*\\])");
    for (int part : References(contents)) content += pdf.stream(part) + '\n';

    std::vector<Matrix> saved;
    Matrix ctm, tm, tlm;
    const Font* font = nullptr;
    double size = 0;
    std::vector<QByteArray> operands;
    const auto number = [&](std::size_t fromEnd) {
        return operands.size() >= fromEnd ? operands[operands.size() - fromEnd].toDouble() : 0.0;
    };
    for (const QByteArray& token : Tokens(content)) {
        const char c = token[0];
        const bool op = std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '"';
        if (!op) {
            operands.push_back(token);
            continue;
        }
        if (token == "q") {
            saved.push_back(ctm);
        } else if (token == "Q") {
            if (!saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            }
        } else if (token == "cm") {
            ctm =
                Matrix{number(6), number(5), number(4), number(3), number(2), number(1)}.times(ctm);
        } else if (token == "BT") {
            tm = tlm = Matrix{};
        } else if (token == "Tf" && operands.size() >= 2) {
            const auto it = named.find(QString::fromLatin1(operands[operands.size() - 2].mid(1)));
            font = it == named.end() ? nullptr : it->second;
            size = number(1);
        } else if (token == "Tm") {
            tm = tlm = Matrix{number(6), number(5), number(4), number(3), number(2), number(1)};
        } else if (token == "Td") {
            tlm = Matrix{1, 0, 0, 1, number(2), number(1)}.times(tlm);
            tm = tlm;
        } else if (token == "Tj" && !operands.empty() && operands.back().startsWith('<')) {
            const QByteArray hex = operands.back().mid(1, operands.back().size() - 2);
            const Matrix at = tm.times(ctm);
            for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                PdfGlyph g;
                const unsigned code = hex.mid(i, 4).toUInt(nullptr, 16);
                if (font) {
                    const auto u = font->unicode.find(code);
                    g.ch = u == font->unicode.end() ? QChar(0xFFFD) : u->second;
                    g.font = font->name;
                }
                if (g.ch.unicode() < 0x20) g.ch = QLatin1Char(' ');
                g.x = at.e;
                g.baseline = page.height - at.f;
                g.size = size * std::sqrt(std::abs(at.a * at.d - at.b * at.c));
                g.slanted = std::abs(tm.b) > 1e-9 || std::abs(tm.c) > 1e-9;
                page.glyphs.push_back(g);
            }
        }
        operands.clear();
    }
    return page;
}

}  // namespace

std::vector<PdfTextLine> PdfPage::lines() const {
    std::vector<PdfGlyph> sorted = glyphs;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfGlyph& a, const PdfGlyph& b) {
        if (std::abs(a.baseline - b.baseline) > 0.01) return a.baseline < b.baseline;
        return a.x < b.x;
    });
    std::vector<PdfTextLine> out;
    for (const PdfGlyph& g : sorted) {
        if (out.empty() || std::abs(out.back().baseline - g.baseline) > 0.01) {
            out.push_back({g.baseline, g.x, QString(), {}});
        } else {
            const PdfGlyph& prev = out.back().glyphs.back();
            const double width = 0.6 * g.size;
            const int gap = width > 0 ? int(std::lround((g.x - prev.x) / width)) - 1 : 0;
            if (gap > 0) out.back().text += QString(gap, QLatin1Char(' '));
        }
        out.back().text += g.ch;
        out.back().glyphs.push_back(g);
    }
    return out;
}

std::vector<PdfPage> ReadPdf(const QString& path, QString* error) {
    PdfFile pdf;
    if (!pdf.load(path, error)) return {};
    const QByteArray root = pdf.dictionary(
        Capture(pdf.data().mid(pdf.data().lastIndexOf("trailer")), "/Root\\s+(\\d+)\\s+0\\s+R")
            .toInt());
    const QByteArray pages = pdf.dictionary(Capture(root, "/Pages\\s+(\\d+)\\s+0\\s+R").toInt());
    std::map<int, Font> fonts;
    std::vector<PdfPage> out;
    for (int id : References(Capture(pages, "/Kids\\s*\\[([^\\]]*)\\]"))) {
        out.push_back(ReadPage(pdf, id, fonts));
    }
    if (out.empty() && error) *error = QStringLiteral("no pages");
    return out;
}

}  // namespace ui::testing
