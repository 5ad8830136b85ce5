#include "window_design.h"

#include <algorithm>
#include <QFile>
#include <QHash>
#include <QtGlobal>
#include <QXmlStreamReader>

namespace {

// The fonts that a design's font names are shown in on Linux, and the pixels added to a
// character height: the metric-compatible Liberation fonts, and Liberation Sans one pixel larger
// for the bitmap "System" font, whose 16-pixel cell it then fills.
struct ShownFont {
    QString family;
    int extraPixels;
};

ShownFont designFamily(const QString &fontName)
{
    static const QHash<QString, ShownFont> shown{
        {"System", {"Liberation Sans", 1}},
        {"Arial", {"Liberation Sans", 0}},
        {"Goudy Old Style ATT", {"Liberation Serif", 0}},
    };
    const auto found = shown.constFind(fontName);
    if (found == shown.constEnd())
        qFatal("the form data names the font \"%s\", which the tests do not know: add to designFamily "
               "in tests/calculators/window_design.cpp the font it is shown in",
               qPrintable(fontName));
    return *found;
}

// A widget's properties as the form data writes them: each a text, a rectangle "x y w h" apart.
using Properties = QHash<QString, QString>;

QRect rectOf(const Properties &properties, const QString &name)
{
    const QStringList parts = properties.value(name).split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        qFatal("the form data gives no %s", qPrintable(name));
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

// Reads one <property>: its value, or the parts of its <rect> joined by blanks.
QString readProperty(QXmlStreamReader &xml)
{
    QStringList parts;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"rect") {
            while (xml.readNextStartElement())
                parts << xml.readElementText();
        } else {
            parts << xml.readElementText();
        }
    }
    return parts.join(' ');
}

struct Widget {
    QString kind;
    QString name;
    Properties properties;
};

Widget readWidget(QXmlStreamReader &xml, QList<Widget> &children)
{
    Widget widget{xml.attributes().value("class").toString(), xml.attributes().value("name").toString(), {}};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"property") {
            const QString name = xml.attributes().value("name").toString();
            widget.properties.insert(name, readProperty(xml));
        } else if (xml.name() == u"widget")
            children << readWidget(xml, children);
        else
            xml.skipCurrentElement();
    }
    return widget;
}

} // namespace

bool WindowDesign::has(const QString &name) const
{
    return std::any_of(controls.begin(), controls.end(),
                       [&](const ControlDesign &c) { return c.name == name; });
}

ControlDesign &WindowDesign::control(const QString &name)
{
    return const_cast<ControlDesign &>(std::as_const(*this).control(name));
}

const ControlDesign &WindowDesign::control(const QString &name) const
{
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const ControlDesign &c) { return c.name == name; });
    if (found == controls.end())
        qFatal("no control %s in the design", qPrintable(name));
    return *found;
}

WindowDesign readDesign(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the form data %s: %s", qPrintable(path), qPrintable(file.errorString()));
    QXmlStreamReader xml(&file);
    Widget form;
    QList<Widget> widgets;
    QStringList tabStops;
    if (xml.readNextStartElement() && xml.name() == u"ui") {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"widget") {
                form = readWidget(xml, widgets);
            } else if (xml.name() == u"tabstops") {
                while (xml.readNextStartElement())
                    tabStops << xml.readElementText();
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    if (xml.hasError() || form.name.isEmpty())
        qFatal("%s is not form data: %s", qPrintable(path), qPrintable(xml.errorString()));

    WindowDesign design;
    design.name = form.name;
    design.caption = form.properties.value("windowTitle");
    design.outerGeometry = rectOf(form.properties, "outerGeometry");
    const ShownFont formFont = designFamily(form.properties.value("fontName"));
    const int formPixels = -form.properties.value("fontHeight").toInt() + formFont.extraPixels;
    for (const Widget &widget : widgets) {
        const Properties &p = widget.properties;
        ControlDesign control{widget.name, widget.kind, rectOf(p, "geometry"), p.value("text")};
        control.fontFamily = formFont.family;
        control.fontPixels = formPixels;
        if (p.contains("fontName")) {
            const ShownFont font = designFamily(p.value("fontName"));
            control.fontFamily = font.family;
            control.fontPixels = -p.value("fontHeight").toInt() + font.extraPixels;
        }
        control.bold = p.value("fontBold") == "true";
        control.enabled = p.value("enabled", "true") == "true";
        if (widget.kind == "TSpinEdit") {
            control.minValue = p.value("minValue").toInt();
            control.maxValue = p.value("maxValue").toInt();
            control.caption = p.value("value", "0");
        }
        design.controls << control;
    }
    for (const Widget &widget : widgets)
        if (widget.properties.contains("buddy"))
            design.control(widget.properties.value("buddy")).label = widget.name;
    design.resultEnabled = design.control("e_ergebnis").enabled;

    // Tab goes round the tab stops that can take the focus, from the one after spe_1.
    QStringList cycle;
    for (const QString &name : tabStops)
        if (design.control(name).enabled)
            cycle << name;
    const qsizetype first = cycle.indexOf("spe_1");
    if (first < 0)
        qFatal("%s has no tab stop spe_1", qPrintable(path));
    design.tabCycle = cycle.mid(first + 1) + cycle.mid(0, first + 1);
    return design;
}

WindowDesign zahlix2Design()
{
    return readDesign(ZAHLIX_SOURCE_DIR "/zahlix2/zahlix_2u.ui");
}

WindowDesign zahlix1Design()
{
    return readDesign(ZAHLIX_SOURCE_DIR "/zahlix1/zahlix_1u.ui");
}
