// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/web/web_page.h"

#include "engine/picture/bmp_rle8.h"
#include "engine/quiz/check.h"
#include "engine/quiz/quiz_archive.h"
#include "engine/quiz/rules.h"
#include "engine/web/quiz_design.h"

#include "atlas/mapa.h"
#include "atlas/mesto.h"
#include "atlas/zistibod.h"
#include "toolkit/color.h"
#include "toolkit/slovak_order.h"
#include "window/texty.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <string_view>
#include <unordered_map>

namespace engine::web {

namespace {

// The bytes come back exactly as stored, because webPage both hashes them and puts them into the
// page. A missing resource throws, so no page is made without its script or style.
QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/kolvara/web/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the web page's " + name.toStdString() +
                                 " is not among the resources");
    return file.readAll();
}

// Text as HTML text or an attribute's value: never markup.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString cssColor(QColor c) {
    // HexRgb gives #rrggbb and leaves the alpha out.
    return c.name(QColor::HexRgb);
}

QString cssColor(toolkit::Color c) {
    return cssColor(toolkit::toQColor(c));
}

// The rules and texts the page shares with the quiz, from the quiz's own definitions.
QJsonObject constants() {
    const auto utf8 = [](const char* text) { return QString::fromUtf8(text); };
    return QJsonObject{
        {QStringLiteral("sirka"), SIRKA_MAPY},
        {QStringLiteral("vyska"), VYSKA_MAPY},
        {QStringLiteral("dosah"), DOSAH_KLIKU},
        {QStringLiteral("znacka"), ZNACKA_MESTA},
        {QStringLiteral("prah"), PRAH_NAPOVEDY},
        {QStringLiteral("farby"),
         QJsonObject{{QStringLiteral("pozadie"), cssColor(FARBA_POZADIA)},
                     {QStringLiteral("okraj"), cssColor(FARBA_OKRAJ)},
                     {QStringLiteral("zlta"), cssColor(FARBA_ZLTA)},
                     {QStringLiteral("zelena"), cssColor(FARBA_ZELENA)},
                     {QStringLiteral("cervena"), cssColor(FARBA_CERVENA)}}},
        {QStringLiteral("texty"),
         QJsonObject{{QStringLiteral("dobre"), utf8(TEXT_DOBRE)},
                     {QStringLiteral("zle"), utf8(TEXT_ZLE)},
                     {QStringLiteral("uzDobre"), utf8(TEXT_UZ_DOBRE)},
                     {QStringLiteral("vyberDobre"), utf8(TEXT_VYBER_DOBRE)},
                     {QStringLiteral("vyberZle"), utf8(TEXT_VYBER_ZLE)},
                     {QStringLiteral("oznacilSi"), utf8(TEXT_OZNACIL_SI)},
                     {QStringLiteral("otazkaUhadni"), utf8(TEXT_OTAZKA_UHADNI)},
                     {QStringLiteral("otazkaCela"), utf8(TEXT_OTAZKA_CELA)},
                     {QStringLiteral("popisNazov"), utf8(TEXT_POPIS_NAZOV)},
                     {QStringLiteral("popisHladaj"), utf8(TEXT_POPIS_HLADAJ)},
                     {QStringLiteral("ziadneMesta"), utf8(TEXT_ZIADNE_MESTA)}}},
    };
}

// The data block: the constants, the city table in file order (x, y, the name as the quiz
// shows it, and a number the same for names of the same bytes), the number of places that
// can be asked, and the list's order. Every "<" is escaped, so no name can end the block.
QByteArray dataBlock(const WebQuiz& quiz) {
    // The table must be complete before the loop starts: sameBytes keeps views of the names in it,
    // and a later push_back could move the strings and leave the views dangling. The stray record
    // goes last, so the places that can be asked keep the indexes from 0 up.
    std::vector<Record> table = quiz.records;
    if (quiz.strayRecord)
        table.push_back(Record{quiz.strayName, 0, 0});
    QJsonArray places;
    QStringList shown;
    std::unordered_map<std::string_view, int> sameBytes; // views into table, not copies
    for (const Record& r : table) {
        const QString name = zobrazNazov(r.name);
        shown.push_back(name);
        // The map's size before the insertion is the next free number, and emplace leaves an
        // existing entry alone. Names A, B, A therefore get 0, 1, 0. The bytes of the record are
        // compared, not the text shown for them.
        const int same =
            sameBytes.emplace(r.name, static_cast<int>(sameBytes.size())).first->second;
        places.push_back(QJsonArray{r.x, r.y, name, same});
    }
    QJsonArray order;
    // The numbers are positions in shown, which gets one entry per place in the same loop, so they
    // index "miesta" too.
    for (int i : toolkit::slovakOrder(shown))
        order.push_back(i);
    // "ciele" counts the real records only: with 20 of them and a stray one, "miesta" holds 21
    // entries and "ciele" is 20.
    const QJsonObject data{
        {QStringLiteral("k"), constants()},
        {QStringLiteral("miesta"), places},
        {QStringLiteral("ciele"), static_cast<qint64>(quiz.records.size())},
        {QStringLiteral("bezbodu"), quiz.strayRecord},
        {QStringLiteral("poradie"), order},
    };
    QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    json.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026");
    return json;
}

// Where the window's layout puts each control and the colours it gives them, as CSS.
QString designCss(const QuizDesign& design) {
    // Two strings are built side by side: the colours hold at every width, while the positions go
    // inside the media query and take effect only from 1300 px up. The last brace added at the end
    // closes that query.
    QString colours =
        QStringLiteral("body,.hlavicka{background:%1}\n").arg(cssColor(design.background));
    QString places = QStringLiteral("@media (min-width: %1px) {\n").arg(1300);
    for (const DesignedControl& c : design.controls) {
        // A control without a colour of its own gets no rule, so the stylesheet's colour stands.
        if (c.textColor.isValid())
            colours += QStringLiteral("#%1{color:%2}\n").arg(c.name, cssColor(c.textColor));
        places += QStringLiteral("#%1{left:%2px;top:%3px")
                      .arg(c.name)
                      .arg(c.geometry.x())
                      .arg(c.geometry.y());
        // Labels get only their corner, so the layout's size does not limit how their text flows;
        // other kinds get the designed size too.
        if (c.kind != u"QLabel")
            places += QStringLiteral(";width:%1px;height:%2px")
                          .arg(c.geometry.width())
                          .arg(c.geometry.height());
        places += QStringLiteral("}\n");
    }
    return colours + places + QStringLiteral("}\n");
}

QString hashSource(const QByteArray& text) {
    // A browser compares this hash with the exact bytes between the tags. The text hashed must be
    // the text written, down to the last line break, or the browser refuses to run the script or
    // apply the style.
    return QStringLiteral("'sha256-%1'")
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64()));
}

QString imageTag(const char* id, const QImage& picture) {
    // The picture travels inside the page as a data address, which the page's policy admits
    // through img-src data:. The element is hidden, so the picture itself does not show beside the
    // canvas.
    return QStringLiteral("<img id=\"%1\" hidden alt=\"\" src=\"data:image/png;base64,%2\">\n")
        .arg(QLatin1String(id), QString::fromLatin1(pictureData(picture).toBase64()));
}

// The controls, in the order a narrow screen stacks them and Tab visits them; a wide one puts
// each where the window has it.
QString body(const QuizDesign& d) {
    // A name the layout lacks throws from control(). All values go in through a single arg call,
    // so a "%1" that happens to be in a control's text is kept as text and not filled in again.
    const auto label = [&](const char* name, const char* tag = "p") {
        const DesignedControl& c = d.control(QLatin1String(name));
        return QStringLiteral("<%1 id=\"%2\" class=\"text pozicia\">%3</%1>\n")
            .arg(QLatin1String(tag), c.name, escaped(c.text));
    };
    // For texts that change while the quiz runs: aria-live="polite" has a screen reader announce
    // the new text once it is idle.
    const auto live = [&](const char* name) {
        const DesignedControl& c = d.control(QLatin1String(name));
        return QStringLiteral("<p id=\"%1\" class=\"text pozicia\" aria-live=\"polite\">%2</p>\n")
            .arg(c.name, escaped(c.text));
    };
    // Wraps a button and the label explaining it in one block, so that they stay together when the
    // controls are stacked.
    const auto mode = [&](const char* button, const char* hint) {
        const DesignedControl& b = d.control(QLatin1String(button));
        return QStringLiteral("<div class=\"rezim\"><button type=\"button\" id=\"%1\" "
                              "class=\"pozicia\">%2</button>\n")
                   .arg(b.name, escaped(b.text)) +
               label(hint) + QStringLiteral("</div>\n");
    };
    // Only the name is taken from the layout. The canvas gets the map's own size in pixels, so its
    // coordinates are those of the records and no scaling is needed when drawing.
    const DesignedControl& map = d.control(QStringLiteral("Image1"));
    return QStringLiteral("<main id=\"Form1\">\n") + label("Label6", "h1") +
           QStringLiteral("<div class=\"hlavicka\">\n"
                          "<canvas id=\"%1\" class=\"pozicia\" width=\"%2\" height=\"%3\" "
                          "aria-label=\"Mapa\"></canvas>\n")
               .arg(map.name)
               .arg(SIRKA_MAPY)
               .arg(VYSKA_MAPY) +
           QStringLiteral("<div class=\"skupina otazka\">\n") + label("Label2") + live("Label1") +
           QStringLiteral("<div class=\"stav\">\n") + label("Label11") + live("Label10") +
           live("Label12") + QStringLiteral("</div>\n</div>\n</div>\n<div class=\"skupina\">\n") +
           mode("Button1", "Label3") + mode("Button5", "Label9") + mode("Button2", "Label5") +
           mode("Button3", "Label4") + mode("Button4", "Label7") + mode("Button6", "Label13") +
           QStringLiteral("</div>\n<ul id=\"ListBox1\" class=\"pozicia\" role=\"listbox\" "
                          "tabindex=\"0\" aria-label=\"Mestá\"></ul>\n"
                          "<div class=\"skupina\">\n") +
           label("Label8") + label("Label14") + label("Label15") +
           QStringLiteral("</div>\n</main>\n");
}

} // namespace

QByteArray pictureData(const QImage& picture) {
    // Whatever lies outside the quiz's frame is cut off; a smaller picture keeps its size and is
    // not padded. RGB32 then drops any transparency.
    const QRect frame(QPoint(0, 0), QUIZ_FRAME);
    QImage image = picture.copy(picture.rect() & frame).convertToFormat(QImage::Format_RGB32);
    image.setColorSpace(QColorSpace()); // the page draws the bytes as they are
    // One resolution for every picture (96 dpi): the same pixels give the same bytes.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // With a palette the picture takes one byte per pixel before compression. ThresholdDither
    // matches every pixel on its own and spreads no error to its neighbours, so flat areas stay
    // flat. Without a palette it is written in RGB32.
    if (const auto palette = smallPalette(image))
        image = image.convertToFormat(QImage::Format_Indexed8,
                                      QList<QRgb>(palette->begin(), palette->end()),
                                      Qt::ThresholdDither);
    QByteArray bytes;
    // The buffer writes into bytes, so both must outlive the writer; the finished PNG is in bytes
    // once write has succeeded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0); // Qt's PNG writer: the strongest compression
    if (!writer.write(image))
        throw std::runtime_error("PNG: " + writer.errorString().toStdString());
    return bytes;
}

QByteArray webPage(const WebQuiz& quiz) {
    const QuizDesign& design = quizDesign();
    const QByteArray script = resource(QStringLiteral("kviz.js"));
    // The layout's rules come after kviz.css, so they win over rules of equal weight there. They
    // must be joined before hashSource runs, since the page holds both as one <style> block with
    // one hash.
    const QByteArray style = resource(QStringLiteral("kviz.css")) + designCss(design).toUtf8();
    // A quiz titled Europe gives the design's title, a dash and Europe; without a title the
    // design's own stands alone.
    const QString title =
        quiz.title.isEmpty() ? design.title : design.title + QStringLiteral(" – ") + quiz.title;
    // The policy blocks everything by default and then admits one script and one style by their
    // hashes, and images only from data addresses. An inline script or style added to the page
    // therefore needs its own hash here. The title is filled in by the same arg call as the
    // hashes, so a percent sign followed by a digit in it stays as typed.
    QString head =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"sk\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "script-src %1; style-src %2; img-src data:; base-uri 'none'; "
            "form-action 'none'; require-trusted-types-for 'script'; trusted-types 'none'\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"referrer\" content=\"no-referrer\">\n"
            "<title>%3</title>\n<style>")
            .arg(hashSource(script), hashSource(style), escaped(title));
    // The order is needed: an inline script runs as soon as it is parsed, so the controls, both
    // pictures and the data block must stand before it. The block's type is application/json,
    // which a browser does not execute, so it needs no hash in the policy.
    QByteArray page = head.toUtf8() + style + "</style>\n</head>\n<body>\n" +
                      body(design).toUtf8() + imageTag("slepamapa", quiz.blank).toLatin1() +
                      imageTag("cela", quiz.full).toLatin1() +
                      "<script type=\"application/json\" id=\"kviz-data\">" + dataBlock(quiz) +
                      "</script>\n<script>" + script + "</script>\n</body>\n</html>\n";
    return page;
}

// The quiz may be used only when the returned text is empty. For a folder its fields are set after
// all checks have passed; for a quiz file the title is set even when reading the unpacked folder
// failed.
QString readWebQuiz(const QString& folder, WebQuiz& quiz) {
    const QFileInfo info(folder);
    // Both tests are needed: a folder whose name looks like a quiz file's is still read as a
    // folder below.
    if (isQuizFile(folder) && info.isFile()) {
        // A quiz file is read as the quiz opens it: the archive first, then its files.
        const ArchiveRead read = readQuizFile(folder);
        if (!read.ok())
            return read.error;
        // The folder and the files unpacked into it are removed when this block is left, so
        // whatever is kept in quiz has to be in memory by then.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            return QStringLiteral("dočasný priečinok sa nedá vytvoriť");
        if (QString error = writeArchiveEntries(scratch.path(), read.entries); !error.isEmpty())
            return error;
        // This goes one level deep only, because the scratch path is a folder and takes the branch
        // below.
        QString error = readWebQuiz(scratch.path(), quiz);
        // Must follow the call above, which sets the title to the scratch folder's name. Only the
        // last suffix is dropped, so a.b.c gives a.b.
        quiz.title = info.completeBaseName();
        // Messages from the inner call name the temporary folder, which means nothing to the user,
        // so the path of the quiz file is put in its place. An empty text, meaning success, stays
        // empty.
        return error.replace(QDir::toNativeSeparators(scratch.path()),
                             QDir::toNativeSeparators(folder));
    }
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 nie je priečinok s kvízom").arg(QDir::toNativeSeparators(folder));
    if (!info.isDir())
        return QStringLiteral("priečinok %1 neexistuje").arg(QDir::toNativeSeparators(folder));
    const QuizFolder read = readQuizFolder(folder);
    // All three files must have been read. checkQuiz is asked only after a failure, to word the
    // reasons, so a quiz that can be read is turned into a page without its findings being looked
    // at.
    if (read.body.state != BodyFile::State::Read || read.blank.state != PictureFile::State::Read ||
        read.full.state != PictureFile::State::Read) {
        QStringList errors;
        for (const Finding& f : checkQuiz(read))
            if (f.severity == Finding::Severity::Error && f.mend == Mend::None && f.places.empty())
                errors.push_back(formatFinding(f));
        return QStringLiteral("z priečinka %1 sa nedá urobiť stránka, kvíz by sa nespustil:\n%2")
            .arg(QDir::toNativeSeparators(folder), errors.join(u'\n'));
    }
    // The path is made absolute first, so that "." gives the real folder's name and a slash at the
    // end does not leave the title empty.
    quiz.title = QFileInfo(QDir(folder).absolutePath()).fileName();
    quiz.records = read.body.records;
    // The stray record is kept apart from the others because it has no point and cannot be asked;
    // dataBlock puts it back at the end of the table.
    quiz.strayRecord = read.body.strayRecord;
    quiz.strayName = read.body.strayName;
    quiz.blank = read.blank.image;
    quiz.full = read.full.image;
    return {};
}

QString writeWebPage(const QString& path, const WebQuiz& quiz) {
    // The page is built before the file is opened. webPage reports a missing resource or a failed
    // PNG by throwing, and such an exception passes on to the caller with nothing yet written.
    const QByteArray page = webPage(quiz);
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. QSaveFile replaces the target only in
    // commit, so until then an earlier page at the path stays whole, and a short write never
    // reaches commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit())
        return QStringLiteral("stránku %1 sa nepodarilo zapísať: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

} // namespace engine::web
