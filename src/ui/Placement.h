#pragma once

class QWidget;

// Centres a dialog on its owner's window, kept inside the owner's screen so that a dialog
// wider than a small owner never starts off the screen's edge.
void centreOnOwner(QWidget *dialog, QWidget *owner);
// Centres a dialog on the free area of the screen its owner's window is on.
void centreOnScreen(QWidget *dialog, QWidget *owner);
