// Fuzzes the compare and the inspector: the bytes are cut at their first NUL
// into two DDL texts (without one, the text is compared with itself). Each
// pair of struct names is compared as types under the flags of the
// stream-type check and binary, the whole texts are compared, and each
// import is inspected. Every failure must carry its message; nothing may
// hang, crash or leak.
#include "fuzz_support.h"

#include <ddl.h>

#include <ku_util/logging/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

/// At most this many structs of each text take part in the pairs.
const size_t max_structs = 4;

void checkFailure(const ddl::Result& result)
{
    if (ku_util::result::isFailed(result) && std::string(result.getDescription()).empty())
    {
        std::abort();
    }
}

/// One text imported over a default description, as the compare does.
struct Imported
{
    explicit Imported(const std::string& text) : defaults(ddl::DDLDescription::createDefault(1, true))
    {
        if (defaults)
        {
            result = wrapper.create(text, defaults.get());
        }
    }

    std::vector<const ddl::DDLComplex*> structs() const
    {
        std::vector<const ddl::DDLComplex*> found;
        if (ku_util::result::isOk(result) && wrapper.getDDL() != nullptr)
        {
            for (const ddl::DDLComplex* ddl_struct : wrapper.getDDL()->getStructs())
            {
                if (found.size() == max_structs)
                {
                    break;
                }
                found.push_back(ddl_struct);
            }
        }
        return found;
    }

    std::unique_ptr<ddl::DDLDescription> defaults;
    ddl::DDLImporterWrapper wrapper;
    ddl::Result result;
};

void inspect(const std::string& text, bool auto_correct)
{
    ddl::DDLImporter importer(true, true);
    if (ku_util::result::isFailed(importer.setXML(text)) ||
        ku_util::result::isFailed(importer.createNew(ddl::DDLVersion::ddl_version_invalid)))
    {
        importer.destroyDDL();
        return;
    }
    ddl::DDLDescription* description = importer.getDDL();
    ddl::DDLInspector inspector(auto_correct);
    inspector.setWarningLevel(ddl::verbose);
    const ddl::Result result = inspector.visitDDL(description);
    // A failing check reports why, but for the dynamic-array warning.
    if (ku_util::result::isFailed(result) && inspector.getSuggestions().empty())
    {
        std::abort();
    }
    ddl::DDLInspector::checkValidyOfNestedStructs(description);
    importer.destroyDDL();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced =
        (ku_util::logging::setLogger(ku_util::logging::Logger(nullptr)), true);
    (void)silenced;
    const std::string bytes(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    const size_t cut = bytes.find('\0');
    const std::string first = bytes.substr(0, cut);
    const std::string second = cut == std::string::npos ? first : bytes.substr(cut + 1);

    const Imported first_import(first);
    const Imported second_import(second);
    ddl_fuzz::ElementEstimate first_estimate;
    ddl_fuzz::ElementEstimate second_estimate;
    for (const ddl::DDLComplex* one : first_import.structs())
    {
        for (const ddl::DDLComplex* other : second_import.structs())
        {
            for (const unsigned int flags :
                 {ddl::DDLCompare::item_alignment, ddl::DDLCompare::item_bit_positions})
            {
                checkFailure(ddl::DDLCompare::isEqualType(one->getName(), first,
                                                          other->getName(), second, flags));
            }
            // Layouts of millions of elements would only exhaust memory.
            if (first_estimate.of(one) <= ddl_fuzz::max_fuzzed_elements &&
                second_estimate.of(other) <= ddl_fuzz::max_fuzzed_elements)
            {
                checkFailure(ddl::DDLCompare::isBinaryEqual(one->getName(), first,
                                                            other->getName(), second,
                                                            size % 2 == 0));
            }
        }
    }
    const unsigned int description_flags =
        bytes.empty() ? 0x7ffffu : (static_cast<uint8_t>(bytes[0]) * 0x2f1u) & 0x7ffffu;
    checkFailure(ddl::DDLCompare::isEqual(first, second, description_flags));
    inspect(first, false);
    inspect(second, true);
    return 0;
}
