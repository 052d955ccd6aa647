#pragma once
// Splitting a cam's address into what the socket connects to and what the request names.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

struct CamUrlParts {
    QString host;        // lower case, without port: what the socket connects to
    QString hostHeader;  // the "Host:" line's value: host, plus ":port" when not the scheme's default
    QString path;        // from the first "/" on, letter case kept, blanks not yet encoded
    quint16 port = 80;
    bool tls = false;  // "https://" addresses: TLS to port 443 unless a port is given
    // "user:password@" before the host, percent-decoded (UTF-8); never part of host or hostHeader.
    QString user;
    QString password;
    bool signIn = false;  // the address holds a user part
};

// Nothing when the address cannot be split (8 characters or fewer, no "/" after the host,
// an empty host, a port that is not a whole number from 1 to 65535, a line break or NUL).
// "http://" and "https://" are recognised in any letter case; only scheme and host are
// lowered. An IPv6 literal is written in brackets: http://[::1]:8080/cam.jpg. A user part
// ("user:password@host", percent-encoded) is taken out of the host.
std::optional<CamUrlParts> SplitCamUrl(const QString& address);
// What a request may ask about the picture the slot already shows: sent only when asked for.
struct RequestConditions {
    QByteArray etag;          // If-None-Match: the last picture's ETag, as the server wrote it
    QByteArray lastModified;  // If-Modified-Since: the last picture's Last-Modified value
};

// The exact request bytes for a path and Host line (blanks in the path become "%20"); an
// Authorization line follows Accept when a value is given, then the conditions that are set, then
// a Range line for `range` ("bytes=0-799": a part of a file, as an HLS byte range names it).
QByteArray BuildCamRequest(const QString& path, const QString& hostHeader, const QByteArray& authorization = {},
                           const RequestConditions& conditions = {}, const QByteArray& range = {});
// A validator value from a server, fit to be sent back in a request line: trimmed, at most
// 1 KB, without control characters (a line break would add header lines); empty when not fit.
QByteArray ValidatorValue(QByteArrayView value);
// The request line's target as BuildCamRequest sends it (what a Digest answer signs).
QByteArray RequestTarget(const QString& path);
// The address with the password of its user part replaced: "http://user:***@host/cam.jpg".
// Every text the program shows, logs or names a file with goes through this; an address
// without a password comes back unchanged.
QString MaskAddressPassword(const QString& address);
// The address without its user part: "http://host/cam.jpg" for "http://user:pw@host/cam.jpg".
// What goes to a web browser, which asks for the sign-in itself: an address with a password
// would end up in its history, and a link's "user@" part can make a host look like another.
QString AddressWithoutUserPart(const QString& address);
