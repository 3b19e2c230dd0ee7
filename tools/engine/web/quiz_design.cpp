// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/web/quiz_design.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace engine::web {

namespace {

// Reads the element the reader stands on: <rect>, <color> or <string> as a property needs them.
QRect readRect(QXmlStreamReader& xml) {
    // The four children may come in any order: moveLeft and moveTop keep the size, while setWidth
    // and setHeight keep the corner. With x 10 and width 80 the columns are 10 to 89 either way.
    QRect r;
    while (xml.readNextStartElement()) {
        // readElementText leaves the reader on the element's end tag, which has the same name, so
        // the name can still be compared afterwards. Text that is no number counts as 0.
        const int v = xml.readElementText().toInt();
        if (xml.name() == u"x")
            r.moveLeft(v);
        else if (xml.name() == u"y")
            r.moveTop(v);
        else if (xml.name() == u"width")
            r.setWidth(v);
        else if (xml.name() == u"height")
            r.setHeight(v);
    }
    return r;
}

QColor readColor(QXmlStreamReader& xml) {
    // A channel that is not given stays 0, and the colour stays opaque because only red, green and
    // blue are read.
    QColor c(0, 0, 0);
    while (xml.readNextStartElement()) {
        const int v = xml.readElementText().toInt();
        if (xml.name() == u"red")
            c.setRed(v);
        else if (xml.name() == u"green")
            c.setGreen(v);
        else if (xml.name() == u"blue")
            c.setBlue(v);
    }
    return c;
}

// The colour of a role in the active group of a <palette>.
QColor readPalette(QXmlStreamReader& xml, QStringView role) {
    QColor found;
    QString group;
    QString currentRole;
    // Counts the open elements, starting with the <palette> the reader already stands on. The loop
    // therefore stops exactly at its end tag, where readInside expects the reader to be; atEnd
    // also stops it when the XML is broken.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"active" || xml.name() == u"inactive" || xml.name() == u"disabled")
                group = xml.name().toString();
            else if (xml.name() == u"colorrole")
                currentRole = xml.attributes().value(QLatin1String("role")).toString();
            else if (xml.name() == u"color") {
                const QColor c = readColor(xml);
                // readColor has already consumed the end tag of <color>, so the level counted for
                // its start is taken back here. Without this the loop would run on past the
                // palette.
                --depth;
                // The first matching colour is kept. An invalid result means that the active group
                // does not set the role, and the control then keeps the default.
                if (group == u"active" && currentRole == role && !found.isValid())
                    found = c;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return found;
}

void readWidget(QXmlStreamReader& xml, QuizDesign& design);

// The children of a <widget>, or of a <layout> or <item> inside it, up to its end.
void readInside(QXmlStreamReader& xml, QuizDesign& design, DesignedControl& control, bool form) {
    // Each branch must leave the reader at the end tag of the child it handled, since
    // readNextStartElement returns false at the next unmatched end tag and would otherwise end
    // this loop too early.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"widget") {
            readWidget(xml, design);
        } else if (xml.name() == u"layout" || xml.name() == u"item") {
            readInside(xml, design, control, form); // the controls stand in a layout's items
        } else if (xml.name() == u"property") {
            const QString property = xml.attributes().value(QLatin1String("name")).toString();
            // An empty <property> has no value element, and the reader is then already on its end
            // tag; skipping once more would swallow what follows it.
            if (!xml.readNextStartElement())
                continue;
            if (property == u"geometry" && xml.name() == u"rect")
                control.geometry = readRect(xml);
            else if ((property == u"text" || property == u"windowTitle") && xml.name() == u"string")
                control.text = xml.readElementText();
            else if (property == u"palette" && xml.name() == u"palette")
                control.textColor = readPalette(xml, form ? u"Window" : u"WindowText");
            else
                xml.skipCurrentElement();
            // The value element is consumed by now, but its <property> is still open. Left open,
            // its end tag would end the loop and the widget's remaining properties and children
            // would be lost.
            xml.skipCurrentElement(); // the rest of <property>
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readWidget(QXmlStreamReader& xml, QuizDesign& design) {
    DesignedControl control{xml.attributes().value(QLatin1String("name")).toString(),
                            xml.attributes().value(QLatin1String("class")).toString(),
                            {},
                            {},
                            {}};
    // The form's own record gives the title and the background and does not join the controls.
    // Widgets inside it are added while readInside runs, so a control nested in another stands
    // before it in the list. A container that matches none of the names below is left out, but the
    // controls within it are still collected.
    const bool form = control.name == u"Form1";
    readInside(xml, design, control, form);
    if (form) {
        design.title = control.text;
        design.background = control.textColor;
    } else if (control.name.startsWith(u"Button") || control.name.startsWith(u"Label") ||
               control.name == u"Image1" || control.name == u"ListBox1") {
        design.controls.push_back(control);
    }
}

QuizDesign readDesign() {
    QFile file(QStringLiteral(":/kolvara/web/unit1.ui"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the quiz window's layout is not among the resources");
    QXmlStreamReader xml(&file);
    QuizDesign design;
    if (xml.readNextStartElement() && xml.name() == u"ui")
        while (xml.readNextStartElement()) {
            if (xml.name() == u"widget")
                readWidget(xml, design);
            else
                xml.skipCurrentElement();
        }
    // The loops above also stop quietly when the XML is broken, so the error is looked for once
    // here, before a half-read design can be returned.
    if (xml.hasError())
        throw std::runtime_error("the quiz window's layout does not read: " +
                                 xml.errorString().toStdString());
    return design;
}

} // namespace

const DesignedControl& QuizDesign::control(const QString& name) const {
    // The reference points into this design's vector, so it is good only while the design lives
    // and its list does not change.
    for (const DesignedControl& c : controls)
        if (c.name == name)
            return c;
    throw std::out_of_range("no control " + name.toStdString() + " in the quiz window's layout");
}

const QuizDesign& quizDesign() {
    // The layout is read on the first call and shared from then on, so references into it last as
    // long as the program's static data. If reading throws, nothing is kept and the next call
    // tries again.
    static const QuizDesign design = readDesign();
    return design;
}

} // namespace engine::web
