// The one page that the server shows at /: a number box and a table of answers, with no asset
// from outside the program.
#ifndef MOVARO_PROGRAMS_MOVARO_SERVER_PAGE_H_
#define MOVARO_PROGRAMS_MOVARO_SERVER_PAGE_H_

namespace movaro::server {

// The page's HTML, UTF-8, with its style and script inline. It posts what the user typed, one
// number a line, to /v1/lookup and shows the results as a table; /?number=… opens with that
// number's result shown.
extern const char kPage[];

}  // namespace movaro::server

#endif  // MOVARO_PROGRAMS_MOVARO_SERVER_PAGE_H_
