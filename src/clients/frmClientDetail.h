#pragma once

#include "core/RowWriter.h"
#include "records/RecordDialog.h"

#include <QVariantList>
#include <QVector>

class QLabel;
class QWidget;

// "客户详细资料编辑": creates or edits the client named by mMain::glngClientId (0 = a new client).
// Company names are unique, compared without regard to case. Run modal; sets
// gblnRefreshClientTable after each save.
class frmClientDetail : public RecordDialog
{
    Q_OBJECT
public:
    explicit frmClientDetail(QWidget *parent = nullptr);

    bool mblnNewClient = false;
    QString mstrSavedName;

    // The ten boxes by index: 0 the hidden id, 1 company name ... 9 remark.
    QString text(int index) const;
    void setText(int index, const QString &text);
    QWidget *txtClient(int index) const { return m_boxes.value(index); }
    QLabel *lblCreateDate;
    QLabel *lblModifyDate;

    void mLoadClient(const QString &sql, const QVariantList &bindings);
    bool mSaveClient(QString *error);

    bool cmdSave_Click() override;

protected:
    void leaving() override;

private:
    void Form_Load();

    QVector<QWidget *> m_boxes;
    qint32 m_clientId = 0;
    RowWriter::Version m_version; // the stored row's version as the dialog read it
};
