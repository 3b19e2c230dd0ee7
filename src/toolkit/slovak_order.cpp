// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/slovak_order.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace toolkit {

// Orders texts by Slovak collation without moving them. slovakOrder makes one sort key per text
// and sorts indexes by those keys, so the collator does its work once per text, not once per
// comparison. The collator itself is built on first use and shared.
const QCollator& slovakCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Slovak, QLocale::Slovakia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

std::vector<int> slovakOrder(const QStringList& texts) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        keys.push_back(slovakCollator().sortKey(text));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so ties keep their input order: "b", "a", "B" gives 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    return order;
}

} // namespace toolkit
