// The inspector's check of one struct: names, element types and defaults,
// the nesting of structs, and the packed byte layout with its optional
// correction; and the helpers of that check.
#include <ddl/ddlrepresentation/ddlinspector.h>

#include <ddl/ddlrepresentation/ddlautovec.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlenum.h>

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_convert.h>
#include <ku_util/strings/strings_numeric.h>

#include <algorithm>
#include <set>
#include <vector>

namespace ddl
{

using ku_util::strings::format;

namespace
{

// The limit is inclusive and the root counts as level 1: a chain of 100 nested structs passes, and
// the 101st level fails.
const int max_nesting_depth = 100;

std::string depthText(const std::string& root_name)
{
    return format("The depth of the hierarchy of the complex data type '%s' is higher than %u.",
                  root_name.c_str(), static_cast<unsigned int>(max_nesting_depth));
}

/// Counts the struct visits under way.
class DepthGuard
{
public:
    // Counts up on entry and down on every way out, early returns and exceptions included, so the
    // counter is back at its old value once the visit ends.
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    // A copy would lower the counter a second time for a single visit.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    // Refers to the caller's counter, which must outlive the guard.
    int& _depth;
};

} // namespace

// Maps the known words to 1 or 0 and reads other text as an unsigned number, where anything but
// zero counts as true: "7" gives 1.
int boolToInt(const std::string& text)
{
    if (text == "true" || text == "on" || text == "1" || text == "tTrue")
    {
        return 1;
    }
    if (text == "false" || text == "off" || text == "0" || text == "tFalse")
    {
        return 0;
    }
    return ku_util::strings::toUInt64(text) == 0 ? 0 : 1;
}

// Compares two values by their meaning under the given type, not as text: for tUInt8, "9" is less
// than "10", though a string comparison says otherwise. A null type, one that is not predefined or
// a name not listed here gives false, so a range check built on this method finds nothing to
// object to in those cases.
bool DDLInspector::lessDDL(const std::string& a, const std::string& b, const DDLDataType* type)
{
    if (type == nullptr || !type->isPredefined())
    {
        return false;
    }
    const std::string& name = type->getName();
    if (name == "tBool")
    {
        return boolToInt(a) < boolToInt(b);
    }
    if (name == "tChar" || name == "tUInt8" || name == "tUInt16" || name == "tUInt32" ||
        name == "tUInt64")
    {
        return ku_util::strings::toUInt64(a) < ku_util::strings::toUInt64(b);
    }
    if (name == "tInt8" || name == "tInt16" || name == "tInt32" || name == "tInt64")
    {
        return ku_util::strings::toInt64(a) < ku_util::strings::toInt64(b);
    }
    if (name == "tFloat32" || name == "tFloat64")
    {
        return ku_util::strings::toDouble(a) < ku_util::strings::toDouble(b);
    }
    return false;
}

// Tells whether a value of this size may start at this position within blocks of four bytes. A
// position on a block boundary takes any size, even 0. Elsewhere the value must end within its
// block and start at a multiple of its size: position 6 with size 2 fits, position 5 with size 2
// does not, and position 6 with size 4 would cross into the next block.
bool DDLInspector::isAlignable(uint64_t position, uint64_t size)
{
    if (position % 4 == 0)
    {
        return true;
    }
    if (position % 4 + size > 4)
    {
        return false;
    }
    // Zero is tested first, because the remainder by zero is undefined.
    return size != 0 && position % size == 0;
}

// Finds out whether a struct reaches a cycle and how many struct levels it spans, itself included.
// If A holds B and B holds a plain C, the heights are C 1, B 2 and A 3; a name that is no struct
// gets 0. Results of all structs met on the way go into the map, so later calls reuse them. The
// height means something only when cyclic is false, since a cycle is not followed round.
const DDLInspector::Nesting& DDLInspector::classify(const DDLDescription& description,
                                                     const std::string& name, NestingMap& nesting)
{
    const NestingMap::const_iterator known = nesting.find(name);
    if (known != nesting.end())
    {
        return known->second;
    }
    // Depth first without recursion, so that long chains cannot exhaust the
    // stack: a struct reaching one under examination reaches a cycle.
    struct Frame
    {
        std::string name;
        const DDLComplex* ddl_struct;
        // Index of the next element to look at, so that a frame resumes where it stopped once its
        // child is done.
        size_t next;
        // Gathers the results of the children only; the struct's own level is added when its frame
        // is finished.
        Nesting below;
    };
    std::vector<Frame> stack;
    // Holds the names of the frames on the stack, and must change together with it, for the cycle
    // test to be right.
    std::set<std::string> open;
    stack.push_back(Frame{name, description.getStructByName(name), 0, Nesting()});
    open.insert(name);
    while (!stack.empty())
    {
        Frame& top = stack.back();
        const DDLElementVec* elements =
            top.ddl_struct != nullptr ? &top.ddl_struct->getElements() : nullptr;
        if (elements != nullptr && top.next < elements->size())
        {
            const DDLElement* element = (*elements)[top.next++];
            const DDLComplex* child =
                element != nullptr ? description.getStructByName(element->getType()) : nullptr;
            if (child == nullptr)
            {
                continue;
            }
            const std::string& child_name = element->getType();
            if (open.count(child_name) != 0)
            {
                // With A holding B and B holding A, B is marked here while A is still open, and A
                // takes the mark over when B's frame is popped.
                top.below.cyclic = true;
                continue;
            }
            const NestingMap::const_iterator child_known = nesting.find(child_name);
            if (child_known != nesting.end())
            {
                top.below.cyclic = top.below.cyclic || child_known->second.cyclic;
                top.below.height = std::max(top.below.height, child_known->second.height);
                continue;
            }
            open.insert(child_name);
            // The push may move the frames and leave the reference to the top one dangling, so the
            // loop starts over at once and fetches it anew.
            stack.push_back(Frame{child_name, child, 0, Nesting()});
            continue;
        }
        // Result and name are copied out, because popping destroys the frame they live in.
        Nesting done = top.below;
        done.height += top.ddl_struct != nullptr ? 1 : 0;
        const std::string done_name = top.name;
        nesting[done_name] = done;
        open.erase(done_name);
        stack.pop_back();
        if (!stack.empty())
        {
            Nesting& parent = stack.back().below;
            parent.cyclic = parent.cyclic || done.cyclic;
            parent.height = std::max(parent.height, done.height);
        }
    }
    // The frame of the requested name is the last to be popped, so its entry exists by now.
    return nesting[name];
}

// Walks the structs nested in one struct and returns false on a cycle or on too many levels. The
// path goes in as the comma-separated names walked so far and comes back as the text for the error
// message, or empty on success. Only structs that reach a cycle are walked by recursion; for the
// others the height from classify settles the matter.
bool DDLInspector::nestedStructsValid(const DDLDescription* description,
                                      const std::string& root_name,
                                      const std::string& struct_name, std::string& path,
                                      int depth, NestingMap& nesting)
{
    if (description == nullptr)
    {
        path = "Description is invalid.";
        return false;
    }
    // This bound also ends the recursion when the path handed in does not name a struct on the
    // cycle.
    if (depth > max_nesting_depth)
    {
        path = depthText(root_name);
        return false;
    }
    const DDLComplex* ddl_struct = description->getStructByName(struct_name);
    // A name that is no struct has nothing nested in it and counts as valid.
    if (ddl_struct == nullptr)
    {
        path.clear();
        return true;
    }
    // A copy: the lookups below may not change the struct, but keep the
    // walk independent of it anyway.
    const DDLElementVec elements = ddl_struct->getElements();
    for (const DDLElement* element : elements)
    {
        if (element == nullptr || description->getStructByName(element->getType()) == nullptr)
        {
            continue;
        }
        const std::string type = element->getType();
        // Split before the new name is appended, or each type would find itself among the structs
        // above it.
        const std::vector<std::string> above = ku_util::strings::split(path, ",", true);
        path += "," + type;
        if (std::find(above.begin(), above.end(), type) != above.end())
        {
            return false;
        }
        // A struct that reaches no cycle can only fail on its depth, so it
        // is not walked again; one that reaches a cycle always fails.
        const Nesting& below = classify(*description, type, nesting);
        if (!below.cyclic)
        {
            // The height includes the child itself, so the sum is the level of the deepest struct:
            // at depth 1 a child of height 99 reaches level 100 and passes, one of height 100
            // fails.
            if (static_cast<uint64_t>(depth) + below.height > max_nesting_depth)
            {
                path = depthText(root_name);
                return false;
            }
            path.clear();
            continue;
        }
        if (!nestedStructsValid(description, root_name, type, path, depth + 1, nesting))
        {
            return false;
        }
    }
    path.clear();
    return true;
}

// Starts with an empty map on each call, so nothing learned from an earlier state of the
// description is reused.
bool DDLInspector::checkValidyOfNestedStructs(const DDLDescription* description,
                                              const std::string& root_name,
                                              const std::string& struct_name, std::string& path,
                                              int depth)
{
    NestingMap nesting;
    return nestedStructsValid(description, root_name, struct_name, path, depth, nesting);
}

// Checks each struct as a root of its own and adds at most one message for each, so a cycle
// between two structs is reported for both.
ImporterMsgList DDLInspector::checkValidyOfNestedStructs(const DDLDescription* description)
{
    ImporterMsgList messages;
    if (description == nullptr)
    {
        messages.push_back(ImporterMsg{"Description is invalid.", error});
        return messages;
    }
    // One map serves all roots, so structs shared between them are classified once.
    NestingMap nesting;
    for (const DDLComplex* ddl_struct : description->getStructs())
    {
        if (ddl_struct == nullptr)
        {
            continue;
        }
        // Starting with the struct's own name lets a direct self-reference be found: A holding an
        // A gives the path "A,A".
        std::string path = ddl_struct->getName();
        if (!nestedStructsValid(description, ddl_struct->getName(), ddl_struct->getName(), path, 1,
                                nesting))
        {
            messages.push_back(ImporterMsg{path, error});
        }
    }
    return messages;
}

// Checks a struct once per run and remembers the outcome. Nested structs come back here through
// typeSize, so a struct used by several others is checked, corrected and reported on a single
// time, and later visits return the stored result.
Result DDLInspector::visit(DDLComplex* ddl_struct)
{
    if (ddl_struct == nullptr)
    {
        return ERR_POINTER;
    }
    // Only an outermost visit outside a walk may clear the caches; a nested one would throw away
    // results that the structs around it still need.
    if (!_in_walk && _struct_depth == 0)
    {
        // A check of its own.
        _checked.clear();
        _nesting.clear();
    }
    const std::map<const DDLComplex*, Checked>::const_iterator checked =
        _checked.find(ddl_struct);
    if (checked != _checked.end())
    {
        if (checked->second.dynamic)
        {
            // A remembered struct does not run through checkStruct again, so its dynamic array has
            // to be signalled here for the elements that follow it.
            _struct_has_dynamic_array = true;
        }
        return checked->second.result;
    }
    const DepthGuard depth(_struct_depth);
    // This reference is held while nested visits add entries of their own, so the container must
    // not move its values on insertion.
    StructInfo& info = _struct_infos[ddl_struct];
    bool dynamic = false;
    const Result result = checkStruct(ddl_struct, info, dynamic);
    // Stored only after the check, so this entry cannot stop a recursion under way; checkStruct
    // has to reject cycles before it asks for element sizes.
    Checked& entry = _checked[ddl_struct];
    entry.result = result;
    entry.dynamic = dynamic;
    return result;
}

// Looks the type up as data type, then enum, then struct, and the first match decides. The size is
// that of one array item and is set only on success. The description must not be null, which
// checkStruct ensures before the call.
Result DDLInspector::typeSize(const DDLComplex& ddl_struct, const DDLElement& element,
                              uint32_t& size, bool& dynamic)
{
    const std::string& type = element.getType();
    const char* struct_name = ddl_struct.getName().c_str();
    const char* element_name = element.getName().c_str();
    const DDLDescription* description = _description;
    if (const DDLDataType* data_type = description->getDataTypeByName(type))
    {
        // Division drops a remainder: 16 bits give 2 bytes, and fewer than 8 bits give 0.
        size = data_type->getNumBits() / 8;
        return Result();
    }
    if (const DDLEnum* ddl_enum = description->getEnumByName(type))
    {
        // An enum whose own type is unknown has no size.
        if (const DDLDataType* data_type = description->getDataTypeByName(ddl_enum->getType()))
        {
            size = data_type->getNumBits() / 8;
            return Result();
        }
    }
    else if (DDLComplex* nested = _description->getStructByName(type))
    {
        // Visiting the nested struct first fills the info and the remembered entry that are read
        // below.
        const Result visited = nested->accept(this);
        const StructInfo& nested_info = _struct_infos[nested];
        if (ku_util::result::isFailed(visited) || !nested_info.valid)
        {
            return fail(format("Element (Complex_Datatypes Element Name) '%s.%s' has type '%s' "
                               "that contains errors.",
                               struct_name, element_name, type.c_str()),
                        ERR_INVALID_ARG);
        }
        size = nested_info.size;
        // A struct holding a dynamic one counts as dynamic too, at whatever depth the array lies.
        dynamic = dynamic || _checked[nested].dynamic;
        return Result();
    }
    return fail(format("Element (Complex_Datatypes Element Name) '%s.%s' has an unkown type '%s'.",
                       struct_name, element_name, type.c_str()),
                ERR_NOT_FOUND);
}

namespace
{

/// The text of a minimum or maximum when it is no number: corrected to the
/// number read from it, or reported.
struct ValueCheck
{
    const char* which;
    // The word accepted for tBool in place of a number, and next to it the number it stands for.
    const char* bool_word;
    const char* bool_value;
    const std::string& (DDLElement::*get)() const;
    Result (DDLElement::*set)(const std::string&);
    void (DDLElement::*validate)(bool);
};

// 24 blanks stand between the name and the quote.
const char* const value_prefix = "Element (Complex_Datatypes Element Name)                        ";

const ValueCheck value_checks[] = {
    {"maximum", "tTrue", "1", &DDLElement::getMaxValue, &DDLElement::setMaxValue,
     &DDLElement::setMaxValidity},
    {"minimum", "tFalse", "0", &DDLElement::getMinValue, &DDLElement::setMinValue,
     &DDLElement::setMinValidity},
};

} // namespace

// Runs the checks in an order that later steps rely on: names, then element types and defaults,
// then nesting, and only then sizes and positions. It works on clones of the elements, so a return
// on failure leaves the struct's own elements as they were.
Result DDLInspector::checkStruct(DDLComplex* ddl_struct, StructInfo& info, bool& dynamic)
{
    // Reset first, so that every early return leaves the struct marked as invalid for those that
    // contain it.
    info.valid = false;
    info.size = 0;
    const std::string& name = ddl_struct->getName();
    const char* struct_name = name.c_str();
    if (_enum_names.count(name) != 0)
    {
        return fail(format("Duplicate identifier (Enum Type) '%s'.", struct_name),
                    ERR_INVALID_ARG);
    }
    if (_data_type_names.count(name) != 0)
    {
        return fail(format("Duplicate identifier (Data Type) '%s'.", struct_name),
                    ERR_INVALID_ARG);
    }
    if (_description == nullptr)
    {
        return ERR_POINTER;
    }
    if (ddl_struct->getElements().empty())
    {
        warn(format("No elements defined in complex datatype '%s'.", struct_name));
    }

    DDLElementVec elements;
    for (DDLElement* element : ddl_struct->getElements())
    {
        elements.push_back(DDL::clone(element));
    }
    // From here on the guard looks after the clones, which matters for the many early returns
    // below.
    DDLAutoVec<DDLElement> guard(&elements);

    for (const DDLElement* element : elements)
    {
        const std::string& type = element->getType();
        if (_description->getDataTypeByName(type) != nullptr)
        {
            const DDLDataType* data_type = dynamic_cast<const DDLDataType*>(element->getTypeObject());
            // With a range of 0 to 3, a default of 5 fails on the second comparison. Without a
            // data type object lessDDL gives false and the default passes.
            if (element->isDefaultValid() &&
                (lessDDL(element->getDefaultValue(), element->getMinValue(), data_type) ||
                 lessDDL(element->getMaxValue(), element->getDefaultValue(), data_type)))
            {
                return fail(format("Default value of element '%s' is out of range.",
                                   element->getName().c_str()),
                            ERR_INVALID_ARG);
            }
        }
        else if (_description->getStructByName(type) == nullptr &&
                 _description->getEnumByName(type) == nullptr)
        {
            return fail(format("Type '%s' not found.", type.c_str()), ERR_INVALID_HANDLE);
        }
    }

    std::string path = name;
    // Must come before the sizes are worked out: typeSize visits nested structs, and a cycle would
    // make those visits recurse without end.
    if (!nestedStructsValid(_description, name, name, path, 1, _nesting))
    {
        return fail(format("A complex data type is recursive defined: %s", path.c_str()),
                    ERR_INVALID_ARG);
    }

    const std::string version = _version.toString();
    // The packed position: the sum of the sizes of all elements so far, with no padding.
    uint32_t offset = 0;
    uint32_t previous_size = 0;
    uint32_t end = 0;
    std::set<std::string> element_names;
    for (DDLElement* element : elements)
    {
        const char* element_name = element->getName().c_str();
        // Tested before this element's own type is looked up, so a struct that brings in a dynamic
        // array is not itself reported for it, but a non-dynamic element after it is.
        if (_struct_has_dynamic_array && !element->isDynamic())
        {
            addSuggestion(format("Please use Dynamic arrays always as last element '%s'.'%s'",
                                 struct_name, element_name),
                          error);
        }
        if (!element_names.insert(element->getName()).second)
        {
            return fail(format("Duplicate identifier (Complex_Datatypes Element Name) '%s' in %s.",
                               element_name, struct_name),
                        ERR_INVALID_ARG);
        }
        if (element->isDynamic() && _version < DDLVersion::ddl_version_12)
        {
            return fail(format("Element (Complex_Datatypes) '%s.%s' is a dynamic array and "
                               "therefore not supported in v%s. ",
                               struct_name, element_name, version.c_str()),
                        ERR_INVALID_ARG);
        }
        if (element->getArraysize() == 0 && element->getArraySizeSource().empty())
        {
            warn(format("Element (Complex_Datatypes Element Name) '%s.%s' has an illegal array "
                        "size of 0.",
                        struct_name, element_name));
        }
        uint32_t type_size = 0;
        const Result sized = typeSize(*ddl_struct, *element, type_size, dynamic);
        if (ku_util::result::isFailed(sized))
        {
            return sized;
        }
        if (_description->getDataTypeByName(element->getType()) != nullptr)
        {
            for (const ValueCheck& check : value_checks)
            {
                std::string text = (element->*check.get)();
                if (element->getType() == "tBool" && text == check.bool_word)
                {
                    // Changes only the local text for the number test; the element keeps its word.
                    text = check.bool_value;
                }
                if (ku_util::strings::isDouble(text))
                {
                    continue;
                }
                if (_auto_correct)
                {
                    double value = ku_util::strings::toDouble(text);
                    if (text.find('.') != std::string::npos)
                    {
                        ku_util::strings::replace(text, ".", "");
                        value = ku_util::strings::toDouble(text);
                    }
                    // Valid from now on, or the text set would not count.
                    (element->*check.set)(format("%f", value));
                    (element->*check.validate)(true);
                    inform(format("%s'%s.%s' %s value was set to the floating point value %f.",
                                  value_prefix, struct_name, element_name, check.which, value));
                }
                else
                {
                    addSuggestion(format("%s'%s.%s' %s value is '%s' but it should be a floating "
                                         "point value or %s if using type tBool.",
                                         value_prefix, struct_name, element_name, check.which,
                                         text.c_str(), check.bool_word),
                                  error);
                }
            }
        }
        // Compares the whole previous element, array included, with one item of this type: four
        // items of 2 bytes followed by a 4-byte type give no warning, since 8 is not less than 4.
        if (previous_size != 0 && previous_size < type_size && _warning_level == verbose)
        {
            warn(format("Please use the biggest elements/types first and then the smaller ones "
                        "(Complex_Datatypes) '%s.%s'.",
                        struct_name, element_name));
        }
        // A 1-byte element at 0 followed by a 4-byte element at 4 differs here, as the packed
        // offset is 1. With correction on, the second element moves to 1; otherwise it stays and a
        // warning is given.
        if (element->getBytepos() != offset)
        {
            if (_auto_correct)
            {
                // Has to be read before the position is overwritten, as it selects the message.
                const bool before = element->getBytepos() < offset;
                element->setBytepos(offset);
                inform(format(before ? "Byte-position of (Complex_Datatypes) '%s.%s' has been "
                                       "modified."
                                     : "Correct the Byte position (Complex_Datatypes) '%s.%s'.",
                              struct_name, element_name));
            }
            else
            {
                warn(format("Gap / Padding element '%s.%s' detected.", struct_name,
                            element_name));
            }
        }
        const uint32_t element_size = type_size * element->getArraysize();
        // Follows the position the element states, whereas the offset follows the packed layout.
        // In the example above without correction this ends at 8 and the offset at 5. Each element
        // overwrites it, so the last one in order decides.
        info.lastBytePosReal = element->getBytepos() + element_size;
        offset += element_size;
        previous_size = element_size;
        end = offset;
        if (element->isDynamic())
        {
            _struct_has_dynamic_array = true;
            dynamic = true;
        }
    }
    if (_auto_correct)
    {
        // The guard has to let go before the struct is given the clones, or both would hold them.
        guard.reset();
        ddl_struct->setElements(elements);
    }
    // The packed size is stored even when positions were not corrected, and containing structs add
    // it up as such.
    info.size = offset;
    info.lastBytePosCorrected = end;
    info.valid = true;
    return Result();
}

// Runs a whole check through visit, which may add messages and, with correction on, change the
// struct. An unknown name or a missing description gives 0, as visit returns early on null.
uint32_t DDLInspector::getLastBytePosOfAStructCorrected(const std::string& name)
{
    DDLComplex* ddl_struct = _description != nullptr ? _description->getStructByName(name) : nullptr;
    visit(ddl_struct);
    return ddl_struct != nullptr ? _struct_infos[ddl_struct].lastBytePosCorrected : 0;
}

// Works like the corrected variant, but returns the end that follows from the stated position of
// the last element.
uint32_t DDLInspector::getLastBytePosOfAStructReal(const std::string& name)
{
    DDLComplex* ddl_struct = _description != nullptr ? _description->getStructByName(name) : nullptr;
    visit(ddl_struct);
    return ddl_struct != nullptr ? _struct_infos[ddl_struct].lastBytePosReal : 0;
}

} // namespace ddl
