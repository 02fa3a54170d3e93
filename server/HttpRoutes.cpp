/*
 * Picks the route that answers a request, and words a refusal in that route's own format or else
 * in the table's.
 */
#include "server/HttpRoutes.h"

namespace Velmora::Server {

const HttpRoutes::Route* HttpRoutes::Find(std::string_view method, std::string_view path) const
{
    // The first match in order of adding wins, so an early prefix route hides later ones beneath
    // it.
    for (const Route& route : m_Routes) {
        if (route.method != method)
            continue;
        if (route.isPrefix ? path.starts_with(route.path) : path == route.path)
            return &route;
    }
    return nullptr;
}

std::string HttpRoutes::Failure(const Route* route, int status, const std::string& reason) const
{
    return (route && route->failure ? route->failure : m_Failure)(status, reason);
}

} // namespace Velmora::Server
