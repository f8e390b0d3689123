#pragma once

#include <QString>

struct ServerAddress;

// Tries to log in to the server at `address` through a connection of its own, leaving the open
// catalogue alone. False with libpq's words in *error; *needsPassword when the server wants a
// password that was not given (and none of libpq's own ways supplied one).
bool tryServerLogin(const ServerAddress &address, QString *error, bool *needsPassword = nullptr);
