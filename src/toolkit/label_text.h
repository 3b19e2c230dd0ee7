// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>

namespace toolkit {

// Sets a label's text and lets the label take the size of its text, as a self-sizing label
// at fixed coordinates does; a QLabel would otherwise keep its designed size.
void setLabelText(QLabel* label, const QString& text);

} // namespace toolkit
