// The versions of the remote interface of the object "session", oldest
// first; each extends the one before and appends its methods. A client
// answers "" or ERR_FAILED "RPC call failed: ..." when its call fails; a
// returned text stays valid until the same method runs again on the same
// client. On the server side a version only supplies its RPC interface id.
#ifndef VEXOREMOTESDK_REMOTE_SESSION_INTF_H
#define VEXOREMOTESDK_REMOTE_SESSION_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace remote
{
namespace ant
{

class ISession
{
public:
    VEXO_DAVA_IID(ISession, "session.ant.remote.vexo");
    static const char* RPCIID() { return "session.ant.remote.vexo"; }
    static constexpr const tChar* DEFAULT_NAME = "session";

    virtual const tChar* GetSessionUrl() const = 0;
    virtual const tChar* GetSystemUrl() const = 0;
    virtual const tChar* GetSystemPropertiesUrl() const = 0;
    virtual const tChar* GetGraphUrl() const = 0;
    virtual const tChar* GetGraphPropertiesUrl() const = 0;
    virtual const tChar* GetSessionName() const = 0;
    virtual tResult LoadGraphFromUrl(const tChar* strGraphFile) = 0;
    virtual tResult LoadGraphPropertiesFromUrl(const tChar* strPropertiesFile) = 0;
    virtual const tChar* GetActiveFilterGraph() const = 0;
    virtual tResult SetActiveFilterGraph(const tChar* strConfig) = 0;
    virtual const tChar* GetActiveStreamingGraph() const = 0;
    virtual tResult SetActiveStreamingGraph(const tChar* strConfig) = 0;

protected:
    ~ISession() = default;
};

} // namespace ant

namespace catwo
{

class ISession : public ant::ISession
{
public:
    VEXO_DAVA_IID(ISession, "session.catwo.remote.vexo");
    static const char* RPCIID() { return "session.catwo.remote.vexo"; }

    virtual const tChar* GetObjects() const = 0;
    virtual const tChar* GetProperties(const tChar* strObject) const = 0;
    virtual const tChar* GetProperty(const tChar* strObject,
                                     const tChar* strPropertyName) const = 0;
    virtual tResult SetProperty(const tChar* strObject, const tChar* strPropertyName,
                                const tChar* strPropertyValue) = 0;

protected:
    ~ISession() = default;
};

} // namespace catwo

namespace hollow
{

class ISession : public catwo::ISession
{
public:
    VEXO_DAVA_IID(ISession, "session.hollow.remote.vexo");
    static const char* RPCIID() { return "session.hollow.remote.vexo"; }

    virtual const tChar* GetObjectProperties(const tChar* strObject, tUInt32 nFlags) const = 0;
    virtual const tChar* GetPropertyType(const tChar* strObject,
                                         const tChar* strPropertyName) const = 0;

protected:
    ~ISession() = default;
};

} // namespace hollow
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_SESSION_INTF_H
