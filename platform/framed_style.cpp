#include "framed_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

void drawOutline(const QStyleOption *option, QPainter *painter, QPalette::ColorRole role)
{
    const QPalette::ColorGroup group =
        option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(group, role), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

} // namespace

FramedStyle::FramedStyle(const QString &baseStyle) : QProxyStyle(QStyleFactory::create(baseStyle)) {}

void FramedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit)
        drawOutline(option, painter, QPalette::Text);
}

void FramedStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButtonBevel)
        drawOutline(option, painter, QPalette::ButtonText);
}
