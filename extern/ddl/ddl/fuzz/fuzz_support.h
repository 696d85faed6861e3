// Helpers of the fuzz targets of the newer DDL library.
#ifndef DDL_FUZZ_FUZZ_SUPPORT_H
#define DDL_FUZZ_FUZZ_SUPPORT_H

#include <ddl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ddl_fuzz
{

/// Layouts above this many flattened elements are not built: a few bytes of
/// text can ask for millions of elements, which the layout accepts up to its
/// cap but which would exhaust the fuzzer's memory limit.
constexpr uint64_t max_fuzzed_elements = uint64_t(1) << 16;

/// An upper bound of the flattened elements of a struct, saturating above
/// max_fuzzed_elements; cycles count nothing (the layout refuses them).
class ElementEstimate
{
public:
    uint64_t of(const ddl::DDLComplex* ddl_struct)
    {
        const std::map<const ddl::DDLComplex*, uint64_t>::const_iterator known =
            _known.find(ddl_struct);
        if (known != _known.end())
        {
            return known->second;
        }
        if (!_path.insert(ddl_struct).second)
        {
            return 0;
        }
        uint64_t total = 0;
        for (const ddl::DDLElement* element : ddl_struct->getElements())
        {
            const ddl::DDLComplex* nested =
                dynamic_cast<const ddl::DDLComplex*>(element->getTypeObject());
            const uint64_t per_copy = nested != nullptr ? std::max<uint64_t>(of(nested), 1) : 1;
            const uint64_t copies = std::max<uint64_t>(element->getArraysize(), 1);
            total += copies > max_fuzzed_elements / per_copy ? max_fuzzed_elements + 1
                                                             : copies * per_copy;
            total = std::min(total, max_fuzzed_elements + 1);
        }
        _path.erase(ddl_struct);
        _known[ddl_struct] = total;
        return total;
    }

private:
    std::map<const ddl::DDLComplex*, uint64_t> _known;
    std::set<const ddl::DDLComplex*> _path;
};

} // namespace ddl_fuzz

#endif // DDL_FUZZ_FUZZ_SUPPORT_H
