// The system loader of a session: it sets the environment variables of the
// session's system files, loads the libraries of the running platform and
// the debug plug-ins they name, merges the services of the whole include
// tree and, before a run level is raised, creates, registers and configures
// the services of that level.
//
//     cSystemLoader oLoader(oModelInit);
//     tResult oResult = oLoader.LoadSystem();           // after the session file loaded
//     oResult = oLoader.CreateRunlevelServices(RL_System);
//
// Main thread only. Variables, libraries and plug-ins stay set, loaded and
// registered for the life of the process; the file macros it sets are
// process-wide.
#ifndef VEXOCORE_SYSTEM_LOADER_H
#define VEXOCORE_SYSTEM_LOADER_H

#include <vexocore/property_conversion.h>

#include <vexoceinit/session_container.h>

#include <vexosystemsdk/platform_names.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{
class cModelInit;
} // namespace ant
} // namespace model

namespace services
{
namespace ant
{

/// A service's properties and the files that define it.
struct tServiceProperties
{
    tProperties oProperties;
    /// The session file whose system file defines the service (may be empty).
    vexo_util::cFilename oSessionFile;
    vexo_util::cFilename oSystemFile;
};

/// One service of a system file.
struct tService
{
    /// The object identifier: the name the object is created and registered under.
    vexo_util::cString strName;
    vexo_util::cString strClassId;
    tUInt8 ui8RunLevel = 0;
    tServiceProperties oServiceProperties;
};

/// Services in creation order; never two of one name.
class cServices : public std::vector<tService>
{
public:
    /// The first record named exactly @p strName, or end().
    iterator find(const vexo_util::cString& strName);
    const_iterator find(const vexo_util::cString& strName) const;
    /// Appends @p oService unless a record of its name exists: (its position, true),
    /// else (the existing record's position, false).
    std::pair<iterator, bool> insert(const tService& oService);
};

/// Type names and value texts both equal, case-sensitively.
bool operator==(const tPropertyValue& oLeft, const tPropertyValue& oRight);
bool operator!=(const tPropertyValue& oLeft, const tPropertyValue& oRight);

/// "shutdown" 0, "system" 1, "session" 2, "streaminggraph" 3, "filtergraph" 4,
/// "running" 5, exactly; any other text 0.
tUInt8 runlevel_from_name(const vexo_util::cString& strName);

class cSystemLoader
{
public:
    /// @p oModelInit must outlive the loader.
    explicit cSystemLoader(model::ant::cModelInit& oModelInit);
    virtual ~cSystemLoader();

    cSystemLoader(const cSystemLoader&) = delete;
    cSystemLoader& operator=(const cSystemLoader&) = delete;

    /**
     * Sets the variables, loads the libraries and debug plug-ins of the
     * session's system files (includes first, depth first) and replaces the
     * merged services. A failure leaves the merged services as they were;
     * it names the system file and the element first, as
     * `system file "/x/a.vexosystem", service "clock": <text>` (for a
     * conflict the later of the two services).
     * @return the failure of load_system_plugins or of get_merged_services,
     *         with this place added
     */
    tResult LoadSystem();

    /**
     * Creates, registers and configures the merged services of
     * @p ui8RunLevel, in order. The first failure ends it; the services
     * created before stay registered. The failure names the service's
     * system file and the service first.
     * @retval ERR_NOT_SUPPORTED "The service '<name>' of class '<class>' does
     *         not support properties."
     * @return the runtime's or the property copy's failure, with this place added
     */
    tResult CreateRunlevelServices(tUInt8 ui8RunLevel);

    /// What the last successful LoadSystem merged; empty before.
    const cServices& GetServices() const;

private:
    cServices m_oServices;
    model::ant::cModelInit& m_oModelInit;
};

/**
 * Includes first, then the record's own system file: variables, the libraries
 * of the running platform, the debug plug-ins (one registered already by its
 * path is not registered again).
 * @retval ERR_INVALID_FILE "Unable to load library <path>", after
 *         `system file "<file>", library "<url>" of platform "<name>": `
 * @return the runtime's error code with "Unable to load plugin '<path>'",
 *         after `system file "<file>", plug-in "<url>": `
 */
tResult load_system_plugins(const model::cSessionContainer::tSessionSystem& sRecord);

/**
 * The record's own services in document order, then those of its includes
 * in include order; the own ones win without checks, included ones that
 * share a name must agree.
 * @throw tResult the failures of the three checks, of a failing walk
 */
cServices get_merged_services(const model::cSessionContainer::tSessionSystem& sRecord);

/// @throw tResult ERR_OUT_OF_SYNC "The class ids for service '%s' do not match: '%s' != '%s'"
tVoid check_class_id(const tService& oMerged, const tService& oColliding);
/// @throw tResult ERR_OUT_OF_SYNC when the two run levels differ; the message names the
/// service and both levels.
tVoid check_runlevel(const tService& oMerged, const tService& oColliding);
/**
 * Every property name of either record that @p oOverrides does not name must
 * have equal values on both sides (a missing side is the empty value).
 * @throw tResult ERR_INVALID_STATE, the conflict text naming the property,
 *        the service, both values and the four files
 */
tVoid check_properties(const tService& oMerged, const tService& oColliding,
                       const tProperties& oOverrides,
                       const model::cSessionContainer::tSessionSystem& sIncluding,
                       const model::cSessionContainer::tSessionSystem& sIncluded);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SYSTEM_LOADER_H
