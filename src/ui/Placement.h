#pragma once

class QWidget;

// Centres a dialog on its owner's window, kept inside the owner's screen so that a dialog
// wider than a small owner never starts off the screen's edge.
void centreOnOwner(QWidget *dialog, QWidget *owner);
