// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe kviz.txt as any bytes: it is refused with messages or read, and what is read
// writes a text that reads back as the same text (the editor writes it again on save).
#include "engine/geo/recipe.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const engine::RecipeRead read = engine::parseRecipe(bytes, QStringLiteral("kviz.txt"));
    if (read.recipe.has_value() == !read.errors.isEmpty())
        std::abort();
    if (read.recipe) {
        const QByteArray text = engine::recipeText(*read.recipe);
        const engine::RecipeRead again = engine::parseRecipe(text, QStringLiteral("kviz.txt"));
        if (!again.recipe || engine::recipeText(*again.recipe) != text)
            std::abort();
    }
    return 0;
}
