// Fuzzes the importer: the bytes are loaded as DDL text, imported whole in
// normal and in full-check mode and as a fragment against a default
// description. Every failure must carry a message; nothing may leak.
#include <ddl.h>

#include <ku_util/logging/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

/// A failed import explains itself: its result carries the newest error
/// message, or the importer holds one.
void checkFailure(const ddl::Result& result, const ddl::DDLImporter& importer)
{
    if (ku_util::result::isOk(result))
    {
        return;
    }
    if (std::string(result.getDescription()).empty() || importer.getLastErrorDesc().empty())
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced =
        (ku_util::logging::setLogger(ku_util::logging::Logger(nullptr)), true);
    (void)silenced;
    const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);

    ddl::DDLImporter importer(true, true);
    const ddl::Result loaded = importer.setXML(text);
    if (ku_util::result::isFailed(loaded))
    {
        if (loaded != ddl::ERR_OPEN_FAILED)
        {
            std::abort();
        }
        checkFailure(loaded, importer);
        return 0;
    }

    for (const bool full_check : {false, true})
    {
        importer.setFullCheckDescriptionMode(full_check);
        const ddl::Result result = importer.createNew(ddl::DDLVersion::ddl_version_invalid);
        checkFailure(result, importer);
        if (ku_util::result::isOk(result) && importer.getDDL() == nullptr)
        {
            std::abort();
        }
        importer.destroyDDL();
    }

    std::unique_ptr<ddl::DDLDescription> reference(ddl::DDLDescription::createDefault(1, true));
    if (!reference)
    {
        std::abort();
    }
    importer.setFullCheckDescriptionMode(false);
    const ddl::Result partial =
        importer.createPartial(reference.get(), ddl::DDLVersion::ddl_version_invalid);
    // Only "nothing imported" may come without a message.
    if (partial != ddl::ERR_UNKNOWN_FORMAT || !std::string(partial.getDescription()).empty())
    {
        checkFailure(partial, importer);
    }
    // The fragment may point into the reference: it goes first.
    importer.destroyDDL();
    return 0;
}
