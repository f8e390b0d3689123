#pragma once

#include <QString>

// Builds a large catalogue in a folder for the benchmarks: a category tree of about
// `categories` nodes four levels deep and `items` items all filed in the first top-level
// category, each with a small picture file; the first `largePictures` items also get a large
// (304-pixel) picture file.
struct GeneratedCatalogue {
    qint32 bigCategoryId = 0;
    int categories = 0;
    int items = 0;
};

GeneratedCatalogue generateCatalogue(const QString &folder, int categories, int items,
                                     QString *error, int largePictures = 0);
