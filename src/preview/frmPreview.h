#pragma once

#include "print/PrintRun.h"

#include <QDialog>
#include <QPageLayout>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QToolButton;

// "打印预览": one A4 page of a print run at a time, scrolled in a viewport, and the commands that
// send the page on screen or every page to the printer, or every page to a PDF file. The window
// is opened on a request: a template's items (the template list, or a list just saved as a
// template) or the listed items under the title typed in the preview options. It is made afresh
// for every opening.
class frmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreview(const PrintRequest &request, QWidget *parent = nullptr);
    ~frmPreview() override;

    // Opens the preview of `request` modally, centred on `owner`.
    static void showPreview(QWidget *owner, const PrintRequest &request);

    // Reads the run and draws page 1; runs once, when the window is first shown.
    void Activate();

    void udPage_DownClick(); // previous page, not before the first
    void udPage_UpClick();   // next page, not past the last
    void cmdPrintCurrent_Click();
    void cmdPrint_Click();
    void cmdPdf_Click();
    void SizeScrollBars();

    const PrintRun &run() const { return m_run; }
    QString mstrPrintSource;
    int mlngCurrentPage = 0;
    int mlngPageCount = 0; // 0 until a page is drawn

    QPushButton *cmdPrintCurrent;
    QPushButton *cmdPrint;
    QPushButton *cmdClose;
    QPushButton *cmdPdf;
    QWidget *picForm; // the viewport
    QLabel *imgView;  // the page image, moved inside picForm to scroll
    QScrollBar *VScrollForm;
    QScrollBar *HScrollForm;
    QWidget *picPage; // the page box
    QLabel *Label1;
    QLineEdit *txtPageCount;
    QWidget *udPage;
    QToolButton *udPageDown;
    QToolButton *udPageUp;
    QStatusBar *sbStatus; // the foot line: why the run cannot be printed, when it cannot
    QLabel *lblStatus;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool loadRun(QString *error);
    void drawPage();
    void sendToPrinter(const QVector<int> &set);
    void enableCommands();
    // False with the reason in *why when the run's pages would come out blank.
    bool printable(QString *why = nullptr) const;

    const PrintRequest m_request;
    PrintRun m_run;
    QPageLayout m_layout; // the sheet the preview shows: the printer's, or A4 without a border
    bool m_activated = false;
};
