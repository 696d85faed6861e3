// accept: every class reaches its own visit and passes its answer on; the
// classes that check refuse uninitialised objects without calling the
// visitor.
#include <ddl.h>

#include "recording_visitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using namespace ddl;
using ddl_test::RecordingChangeVisitor;
using ddl_test::RecordingVisitor;

// Checks which visit the DDL classes reach through accept, and how their creation level bears on
// what they report. Each accept row pairs a factory with the state of the object it makes; running
// it sends a reading and a changing recorder through a fresh object, deletes the object and hands
// back both results and its address. The test then holds these against what the recorders noted,
// or expects empty recorders where the object must be refused. The level tests query objects on
// the stack, first of the library's classes and then of a small local subclass.
struct AcceptCase
{
    const char* kind;
    /// Calls both accept forms on one object; set up in its own state.
    std::function<void(RecordingVisitor&, RecordingChangeVisitor&, Result&, Result&, const void*&)>
        run;
    /// Whether the object given is initialised.
    bool initialised;
    /// Whether an uninitialised object is refused.
    bool refused;
};

/// Calls both accept forms on object, through the root interface where the
/// class has one.
template <typename T>
void acceptBoth(T& object, RecordingVisitor& reader, RecordingChangeVisitor& changer, Result& read,
                Result& changed, const void*& address)
{
    // The const reference selects the accept overload for the reading visitor; the call through
    // object selects the changing one.
    const T& constant = object;
    read = constant.accept(&reader);
    changed = object.accept(&changer);
    address = &object;
}

// Wraps a factory into a runner for a table row. T has to be named by the caller, because it can't
// be deduced from a lambda through std::function. The factory is captured by value, so the runner
// stays usable after this call returns.
template <typename T>
std::function<void(RecordingVisitor&, RecordingChangeVisitor&, Result&, Result&, const void*&)>
on(std::function<T*()> make)
{
    return [make](RecordingVisitor& reader, RecordingChangeVisitor& changer, Result& read,
                  Result& changed, const void*& address)
    {
        T* object = make();
        acceptBoth(*object, reader, changer, read, changed, address);
        // The object is gone once the runner returns. The address handed out serves only for
        // comparison and must not be dereferenced.
        DDL::deleteChild(object);
    };
}

/// The same through IDDL, for the classes of the tree.
template <typename T>
std::function<void(RecordingVisitor&, RecordingChangeVisitor&, Result&, Result&, const void*&)>
onIDDL(std::function<T*()> make)
{
    return [make](RecordingVisitor& reader, RecordingChangeVisitor& changer, Result& read,
                  Result& changed, const void*& address)
    {
        T* object = make();
        IDDL* root = object;
        const IDDL* constant = root;
        read = constant->accept(&reader);
        changed = root->accept(&changer);
        // Taken from the T pointer, not from root: the visitor receives a pointer to the concrete
        // class, and a base class pointer need not hold the same address.
        address = object;
        DDL::deleteChild(root);
    };
}

// Shared by the factories and tests below. At namespace scope the lambdas can name them without a
// capture, and they outlive every object that points to them.
DDLBaseunit g_metre("Metre", "m", "length", 1);
DDLPrefix g_kilo("kilo", "k", 3, 1);
DDLDataType g_int("tInt", 32);
DDLComplex g_struct("tStruct", 1);

TEST(Accept, EveryClassReachesItsOwnVisit)
{
    // A kind may appear several times, once per way of being uninitialised: RefUnit lacks its
    // prefix in one row and its unit in another. Rows with false, false expect the visit to happen
    // although the object is uninitialised. Element goes through on, the others through the root
    // interface.
    const AcceptCase cases[] = {
        {"Baseunit", onIDDL<DDLBaseunit>([] { return new DDLBaseunit("m", "m", "", 1); }), true,
         true},
        {"Baseunit", onIDDL<DDLBaseunit>([] { return new DDLBaseunit(); }), false, true},
        {"RefUnit", onIDDL<DDLRefUnit>([] { return new DDLRefUnit(&g_metre, 1, &g_kilo); }), true,
         true},
        {"RefUnit", onIDDL<DDLRefUnit>([] { return new DDLRefUnit(&g_metre, 1, nullptr); }), false,
         true},
        {"RefUnit", onIDDL<DDLRefUnit>([] { return new DDLRefUnit(nullptr, 1, &g_kilo); }), false,
         true},
        {"Element",
         on<DDLElement>(
             []
             { return new DDLElement(&g_int, "e", 0, 1, DDLByteorder::e_le, DDLAlignment::e1); }),
         true, true},
        {"Element",
         on<DDLElement>(
             []
             { return new DDLElement(nullptr, "e", 0, 1, DDLByteorder::e_le, DDLAlignment::e1); }),
         false, true},
        {"Stream", onIDDL<DDLStream>([] { return new DDLStream(&g_struct, "s"); }), true, true},
        {"Stream", onIDDL<DDLStream>([] { return new DDLStream(); }), false, true},
        {"StreamStruct", onIDDL<DDLStreamStruct>([] { return new DDLStreamStruct(&g_struct, 0); }),
         true, true},
        {"StreamStruct",
         onIDDL<DDLStreamStruct>([] { return new DDLStreamStruct(nullptr, 0, "named"); }), false,
         true},
        {"StreamMetaType",
         onIDDL<DDLStreamMetaType>([] { return new DDLStreamMetaType("m", "1"); }), true, true},
        {"Property", onIDDL<DDLProperty>([] { return new DDLProperty("p", "tInt32"); }), true,
         true},
        {"Prefix", onIDDL<DDLPrefix>([] { return new DDLPrefix("k", "k", 3); }), true, false},
        {"Prefix", onIDDL<DDLPrefix>([] { return new DDLPrefix(); }), false, false},
        {"Unit", onIDDL<DDLUnit>([] { return new DDLUnit("u", "1", "1", 0.0); }), true, false},
        {"Unit", onIDDL<DDLUnit>([] { return new DDLUnit(); }), false, false},
        {"DataType", onIDDL<DDLDataType>([] { return new DDLDataType("t", 8); }), true, false},
        {"DataType", onIDDL<DDLDataType>([] { return new DDLDataType(); }), false, false},
        {"Enum", onIDDL<DDLEnum>([] { return new DDLEnum(&g_int, "e", {}); }), true, false},
        {"Enum", onIDDL<DDLEnum>([] { return new DDLEnum(); }), false, false},
        {"Complex", onIDDL<DDLComplex>([] { return new DDLComplex("s", 1); }), true, false},
        {"Complex", onIDDL<DDLComplex>([] { return new DDLComplex(); }), false, false},
        {"Header", onIDDL<DDLHeader>([] { return new DDLHeader(); }), false, false},
        {"Header",
         onIDDL<DDLHeader>([] { return new DDLHeader(DDLVersion(4, 0), "a", {}, {}, "d"); }), true,
         false},
        {"ExtDeclaration",
         onIDDL<DDLExtDeclaration>([] { return new DDLExtDeclaration("k", "v"); }), true, false},
    };
    for (const AcceptCase& c : cases)
    {
        // The kind alone would not identify a failing row, since most kinds appear in both states.
        SCOPED_TRACE(std::string(c.kind) + (c.initialised ? " initialised" : " uninitialised"));
        // New recorders for each row, so that the visit counts below cover this object alone.
        RecordingVisitor reader;
        RecordingChangeVisitor changer;
        Result read;
        Result changed;
        const void* address = nullptr;
        c.run(reader, changer, read, changed, address);
        if (!c.initialised && c.refused)
        {
            EXPECT_TRUE(reader.visits.empty());
            EXPECT_TRUE(changer.visits.empty());
            // One result is compared with the number and the other with the constant, so a
            // renumbered error code shows up here too.
            EXPECT_EQ(read.getErrorCode(), -37);
            EXPECT_EQ(changed, ERR_NOT_INITIALIZED);
            // An empty text shows that the refusal came from accept itself; an answer of the
            // recorder would begin with "visited".
            EXPECT_STREQ(read.getDescription(), "");
            continue;
        }
        // Must be ASSERT: the lines below index the first entry, which would be out of range with
        // no visit. A failure ends the whole test, so later rows are not run.
        ASSERT_EQ(reader.visits.size(), 1u);
        ASSERT_EQ(changer.visits.size(), 1u);
        EXPECT_EQ(reader.visits[0].kind, c.kind);
        EXPECT_EQ(changer.visits[0].kind, c.kind);
        EXPECT_EQ(reader.visits[0].object, address);
        EXPECT_EQ(changer.visits[0].object, address);
        // The recorder's answer carries a text besides its code, and equality with the bare code
        // is expected regardless. The text is therefore compared separately.
        EXPECT_EQ(read, ERR_UNEXPECTED);
        EXPECT_EQ(std::string(read.getDescription()), std::string("visited ") + c.kind);
        // For Baseunit the two texts are "visited Baseunit" and "visited change Baseunit", so an
        // answer taken from the wrong recorder is noticed.
        EXPECT_EQ(std::string(changed.getDescription()), std::string("visited change ") + c.kind);
    }
}

TEST(Accept, UninitialisedMetaTypeIsRefused)
{
    DDLStreamMetaType source("m", "1");
    // Moving is how this test gets an uninitialised meta type; the accept table has only an
    // initialised one.
    DDLStreamMetaType target(std::move(source));
    // The moved-from meta type has no name and is not initialised.
    EXPECT_FALSE(source.isInitialized());
    // The standard leaves a moved-from string valid but with unspecified content, so this expects
    // more than a plain string move promises.
    EXPECT_EQ(source.getName(), "");
    RecordingVisitor reader;
    RecordingChangeVisitor changer;
    const DDLStreamMetaType& constant = source;
    EXPECT_EQ(constant.accept(&reader), ERR_NOT_INITIALIZED);
    EXPECT_EQ(source.accept(&changer), ERR_NOT_INITIALIZED);
    EXPECT_TRUE(reader.visits.empty());
    EXPECT_TRUE(changer.visits.empty());
    // The state has moved to the target and is not lost along with the source.
    EXPECT_TRUE(target.isInitialized());
}

TEST(CreationLevels, FixedAnswersAndDefaults)
{
    struct Case
    {
        const char* what;
        // Not owned. The objects are locals declared ahead of the table, so they live through the
        // loop.
        const IDDL* object;
        int level;
        bool predefined;
        bool overwriteable;
        bool complex;
    };
    // Built without arguments to show the default levels: 1 for these classes, but 4 for the
    // stream.
    DDLBaseunit baseunit;
    DDLPrefix prefix;
    DDLUnit unit;
    DDLDataType data_type;
    DDLEnum ddl_enum;
    DDLComplex ddl_struct;
    DDLStream stream;
    DDLRefUnit ref_unit(&g_metre, 1, &g_kilo);
    DDLStreamStruct stream_struct(&g_struct, 0);
    DDLStreamMetaType meta_type("m", "1");
    DDLProperty property("p", "t");
    DDLHeader header;
    DDLExtDeclaration declaration("k", "v");
    // The last argument is the creation level. At -1 the unit counts as predefined and can't be
    // overwritten.
    DDLBaseunit predefined("m", "m", "", -1);
    DDLDataType level_zero("t", 8, nullptr, "", DDLAlignment::e1, 1, 0);
    DDLComplex level_five("s", 1, "", DDLAlignment::e1, {}, 5);
    // In these rows overwriteable holds exactly for levels above 0: true at 1, 4 and 5, false at 0
    // and -1. Predefined is true only for the base unit at -1, and complex only for the two
    // structs.
    const Case cases[] = {
        {"base unit", &baseunit, 1, false, true, false},
        {"prefix", &prefix, 1, false, true, false},
        {"unit", &unit, 1, false, true, false},
        {"data type", &data_type, 1, false, true, false},
        {"enum", &ddl_enum, 1, false, true, false},
        {"struct", &ddl_struct, 1, false, true, true},
        {"stream", &stream, 4, false, true, false},
        {"reference unit", &ref_unit, 0, false, false, false},
        {"stream struct", &stream_struct, 0, false, false, false},
        {"stream meta type", &meta_type, 0, false, false, false},
        {"property", &property, 0, false, false, false},
        {"header", &header, 0, false, false, false},
        {"ext declaration", &declaration, 0, false, false, false},
        {"predefined base unit", &predefined, -1, true, false, false},
        {"data type at level 0", &level_zero, 0, false, false, false},
        {"struct at level 5", &level_five, 5, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.object->getCreationLevel(), c.level);
        EXPECT_EQ(c.object->isPredefined(), c.predefined);
        EXPECT_EQ(c.object->isOverwriteable(), c.overwriteable);
        EXPECT_EQ(c.object->isComplex(), c.complex);
    }
    // Kept out of the table, whose rows hold IDDL pointers. An element reports the fixed level 99.
    DDLElement element(&g_int, "e", 0, 1, DDLByteorder::e_le, DDLAlignment::e1);
    EXPECT_EQ(element.getCreationLevel(), 99);
    EXPECT_FALSE(element.isPredefined());
}

/// A DDL subclass that overrides only its level gets a matching answer.
class LevelOnly : public DDL
{
public:
    explicit LevelOnly(int level) : _level(level) {}
    // Both accept forms ignore the visitor and return a default result; the tests here never call
    // them.
    Result accept(IDDLVisitor*) const override { return Result(); }
    Result accept(IDDLChangeVisitor*) override { return Result(); }
    const std::string& getName() const override { return _name; }
    int getCreationLevel() const override { return _level; }

private:
    // Never assigned, so getName returns a reference to an empty string.
    std::string _name;
    int _level;
};

TEST(CreationLevels, OverwriteableFollowsTheOverriddenLevel)
{
    EXPECT_TRUE(LevelOnly(3).isOverwriteable());
    // Zero is the boundary: level 3 may be overwritten, level 0 may not.
    EXPECT_FALSE(LevelOnly(0).isOverwriteable());
    EXPECT_FALSE(LevelOnly(-1).isOverwriteable());
    // Unlike the base unit built with level -1, overriding the getter alone does not make an
    // object predefined.
    EXPECT_FALSE(LevelOnly(-1).isPredefined());
    // The inherited answer is true even though this object has an empty name.
    EXPECT_TRUE(LevelOnly(2).isInitialized());
}

} // namespace
