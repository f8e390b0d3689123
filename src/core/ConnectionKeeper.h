#pragma once

#include <QObject>
#include <QTimer>

class QThread;

// Keeps a team catalogue's connection. When it breaks (the server stopped, the network went) the
// windows hear lost() once, found out by the first statement that fails or by a look at the
// connection every few seconds. Then the server is tried every few seconds through a connection
// of its own, made in the background so that a server that does not answer never holds up the
// windows; when it answers, the catalogue's connection is opened again and restored() follows.
// Nothing that failed meanwhile is run again by itself. A file catalogue has nothing to keep.
class ConnectionKeeper : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionKeeper(QObject *parent = nullptr);
    ~ConnectionKeeper() override;

    // On a team catalogue: the connection is looked at every `checkMs` while it works and the
    // server tried every `retryMs` while it is lost. Nothing on a file.
    void start(int checkMs = 5000, int retryMs = 3000);
    void stop();
    bool isLost() const { return m_lost; }

Q_SIGNALS:
    void lost();
    void restored();

private:
    void check();
    void becameLost();
    void tryServer();
    void reopen();

    QTimer m_check;
    QTimer m_retry;
    QThread *m_probe = nullptr;
    bool m_lost = false;
};
