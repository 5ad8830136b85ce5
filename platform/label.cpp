/*
 * Overrides two QLabel defaults at construction: rich-text detection and vertical centring.
 */
#include "label.h"

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
