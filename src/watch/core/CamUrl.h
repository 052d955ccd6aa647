#pragma once
// Splitting a cam's address into what the socket connects to and what the request names.
#include <QString>
#include <optional>

struct CamUrlParts {
    QString host;        // lower case, without port: what the socket connects to
    QString hostHeader;  // the "Host:" line's value: host, plus ":port" when not the scheme's default
    QString path;        // from the first "/" on, letter case kept, blanks not yet encoded
    quint16 port = 80;
    bool tls = false;  // "https://" addresses: TLS to port 443 unless a port is given
};

// Nothing when the address cannot be split (8 characters or fewer, no "/" after the host,
// an empty host, a port that is not a whole number from 1 to 65535, a line break or NUL).
// "http://" and "https://" are recognised in any letter case; only scheme and host are
// lowered. An IPv6 literal is written in brackets: http://[::1]:8080/cam.jpg.
std::optional<CamUrlParts> SplitCamUrl(const QString& address);
// The exact request bytes for a path and Host line (blanks in the path become "%20").
QByteArray BuildCamRequest(const QString& path, const QString& hostHeader);
// The address with the password of its user part replaced: "http://user:***@host/cam.jpg".
// Every text the program shows, logs or names a file with goes through this; an address
// without a password comes back unchanged.
QString MaskAddressPassword(const QString& address);
