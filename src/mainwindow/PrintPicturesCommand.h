#pragma once

#include "core/PrintPictures.h"

#include <optional>

class QWidget;

// "生成打印图片..": print copies, with new thumbnails from the same photos, for the items whose
// photo lies in a folder the user chooses under the item's code; progress with Cancel, then a
// summary.
class PrintPicturesCommand
{
public:
    explicit PrintPicturesCommand(QWidget *parent);

    // Asks for the folder, makes the pictures and says how it went. nullopt when nothing was
    // tried (the folder dialog cancelled, or the command already running).
    std::optional<PrintPictures::Summary> run();

    PrintPictures::Options options;

private:
    QWidget *m_parent;
    bool m_running = false;
};
