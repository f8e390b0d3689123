#pragma once

#include <QString>
#include <QtGlobal>

struct ServerAddress;

// What a benchmark catalogue holds. The defaults are the catalogue every benchmark times unless it
// says otherwise.
struct CatalogueOptions {
    int categories = 2000;     // a tree four levels deep below the root
    int items = 20000;         // filed round-robin into the first `itemCategories` categories
    int itemCategories = 1;    // 1: every item in the big category (the root's first child)
    bool smallPictures = true; // a 64-pixel picture file for every item
    bool largePictures = false;
    int clients = 0;
    int templates = 0; // styles 1 to 4 in turn, clients in turn
    int itemsPerTemplate = 0;
};

struct GeneratedCatalogue {
    qint32 bigCategoryId = 0;
    int categories = 0;
    int items = 0;
    int clients = 0;
    int templates = 0;
};

// Makes `folder` the data folder and fills its new catalogue. Items carry varied texts (colours,
// materials, sizes, dates) so that keyword searches find a realistic share of them.
GeneratedCatalogue generateCatalogue(const QString &folder, const CatalogueOptions &options,
                                     QString *error);
// The same into the empty team catalogue at `address`, `folder` being its data folder (the
// pictures). Item ids start at 1 there too: the database is new.
GeneratedCatalogue generateServerCatalogue(const ServerAddress &address, const QString &folder,
                                           const CatalogueOptions &options, QString *error);
