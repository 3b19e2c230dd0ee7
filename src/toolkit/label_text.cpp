// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label_text.h"

namespace toolkit {

// Sets the text before adjustSize(), which measures the label's current contents.
void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace toolkit
