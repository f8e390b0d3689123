/*
 * Builds the search group box: a line edit that takes all spare width (stretch 1) and the button
 * beside it in one horizontal layout, both left public for the owning window to connect.
 */
#include "SearchFrame.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

SearchFrame::SearchFrame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setObjectName(QStringLiteral("fraSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearchCode = new QPushButton(tr("搜索"), this);
    cmdSearchCode->setObjectName(QStringLiteral("cmdSearchCode"));
    auto *row = new QHBoxLayout(this);
    row->addWidget(txtSearch, 1);
    row->addWidget(cmdSearchCode);
}
