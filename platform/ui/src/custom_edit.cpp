/*
 * Line edit whose painting and mouse presses run through the paint and mousePressed hooks under
 * dispatchGuarded, so exceptions from overriding drawing or click code are handled by the
 * application instead of escaping Qt's event handlers.
 */
#include "ui/custom_edit.h"

#include "ui/application.h"

namespace ui {

CustomEdit::CustomEdit(QWidget* parent) : QLineEdit(parent), Control(this) {
    connect(this, &QLineEdit::textChanged, this, [this] { dispatchGuarded(this, [this] { onChange(this); }); });
}

void CustomEdit::paint(QPaintEvent* event) { QLineEdit::paintEvent(event); }

void CustomEdit::mousePressed(QMouseEvent* event) { QLineEdit::mousePressEvent(event); }

void CustomEdit::paintEvent(QPaintEvent* event) {
    dispatchGuarded(this, [&] { paint(event); });
}

void CustomEdit::mousePressEvent(QMouseEvent* event) {
    dispatchGuarded(this, [&] { mousePressed(event); });
}

}  // namespace ui
