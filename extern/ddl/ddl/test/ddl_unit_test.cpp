// Base units, prefixes, units and their reference units.
#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;

// Writes each reference unit as name and power, such as "Second^-1", in list order. The prefix is
// left out, so tests that care about it compare the prefix object.
std::vector<std::string> refNames(const DDLUnit& unit)
{
    std::vector<std::string> names;
    for (const DDLRefUnit* ref_unit : unit.getRefUnits())
    {
        names.push_back(ref_unit->getName() + "^" + std::to_string(ref_unit->getPower()));
    }
    return names;
}

TEST(DDLBaseunit, DefaultAndLevels)
{
    DDLBaseunit unit;
    EXPECT_FALSE(unit.isInitialized());
    EXPECT_EQ(unit.getCreationLevel(), 1);
    EXPECT_TRUE(unit.isOverwriteable());
    EXPECT_FALSE(unit.isPredefined());
    EXPECT_EQ(unit.getName(), "");

    struct Case
    {
        int level;
        bool predefined;
        bool overwriteable;
    };
    // Level -1 is predefined and locked, 0 is neither predefined nor overwriteable, and 2 is
    // overwriteable, as is the default level 1 above.
    for (const Case& c : {Case{-1, true, false}, Case{0, false, false}, Case{2, false, true}})
    {
        SCOPED_TRACE(c.level);
        const DDLBaseunit baseunit("Metre", "m", "length", c.level);
        const DDLPrefix prefix("kilo", "k", 3, c.level);
        const DDLUnit derived("kmh", "1", "3.6", 0.0, {}, c.level);
        // Base unit, prefix and unit are checked through their common interface, so one loop holds
        // all three to the same level rules. The casts give the list a single pointer type.
        for (const IDDL* object :
             {static_cast<const IDDL*>(&baseunit), static_cast<const IDDL*>(&prefix),
              static_cast<const IDDL*>(&derived)})
        {
            EXPECT_TRUE(object->isInitialized());
            EXPECT_EQ(object->isPredefined(), c.predefined);
            EXPECT_EQ(object->isOverwriteable(), c.overwriteable);
            EXPECT_EQ(object->getCreationLevel(), c.level);
        }
    }
}

TEST(DDLBaseunit, CreateAndCopy)
{
    DDLBaseunit unit;
    // The empty name is refused before any member is set: the symbol stays empty and the level
    // stays 1 instead of 3.
    EXPECT_EQ(unit.create("", "m", "length", 3), ERR_INVALID_ARG);
    EXPECT_FALSE(unit.isInitialized());
    EXPECT_EQ(unit.getSymbol(), "");
    EXPECT_EQ(unit.getCreationLevel(), 1);
    EXPECT_TRUE(ku_util::result::isOk(unit.create("Metre", "m", "length", 3)));
    EXPECT_TRUE(unit.isInitialized());
    EXPECT_EQ(unit.getName(), "Metre");
    EXPECT_EQ(unit.getSymbol(), "m");
    EXPECT_EQ(unit.getDescription(), "length");
    EXPECT_EQ(unit.getCreationLevel(), 3);

    const DDLBaseunit uninitialised;
    // A copy takes over the uninitialized state, unlike a copy of DDLUnit, which is always
    // initialized.
    EXPECT_FALSE(DDLBaseunit(uninitialised).isInitialized());
    const DDLBaseunit copy(unit);
    EXPECT_TRUE(copy.isInitialized());
    EXPECT_EQ(copy.getCreationLevel(), 3);
    EXPECT_EQ(copy.getDescription(), "length");
}

TEST(DDLPrefix, CreateAcceptsAnEmptyName)
{
    DDLPrefix prefix;
    EXPECT_FALSE(prefix.isInitialized());
    EXPECT_EQ(prefix.getPower(), 0);
    // Unlike a base unit, a prefix may have an empty name and still be initialized. The unit
    // fixture below relies on this for its prefix without text.
    EXPECT_TRUE(ku_util::result::isOk(prefix.create("", "k", 3, 2)));
    EXPECT_TRUE(prefix.isInitialized());
    EXPECT_EQ(prefix.getName(), "");
    EXPECT_EQ(prefix.getSymbol(), "k");
    EXPECT_EQ(prefix.getPower(), 3);
    EXPECT_EQ(prefix.getCreationLevel(), 2);
    prefix.setPower(-6);
    EXPECT_EQ(DDLPrefix(prefix).getPower(), -6);
}

TEST(DDLRefUnit, InitialisedWhileUnitAndPrefixAreSet)
{
    DDLBaseunit metre("Metre", "m", "length", 1);
    DDLPrefix kilo("kilo", "k", 3, 1);

    // One missing half makes the reference incomplete. The name can still be read, but
    // getUnitObject() gives null although the unit was passed in.
    DDLRefUnit without_prefix(&metre, 2, nullptr);
    EXPECT_FALSE(without_prefix.isInitialized());
    EXPECT_EQ(without_prefix.getName(), "Metre");
    EXPECT_EQ(without_prefix.getUnitObject(), nullptr);
    EXPECT_EQ(without_prefix.getPrefixObject(), nullptr);
    EXPECT_EQ(without_prefix.getPrefix(), "");

    // Supplying the prefix completes the pair, and the unit given to the constructor becomes
    // visible again.
    without_prefix.setPrefixObject(&kilo);
    EXPECT_TRUE(without_prefix.isInitialized());
    EXPECT_EQ(without_prefix.getUnitObject(), &metre);
    EXPECT_EQ(without_prefix.getPrefix(), "kilo");

    // It works the same the other way round: without a unit the prefix object is hidden too, and
    // the name is empty because it comes from the unit.
    without_prefix.setUnitObject(nullptr);
    EXPECT_FALSE(without_prefix.isInitialized());
    EXPECT_EQ(without_prefix.getName(), "");
    EXPECT_EQ(without_prefix.getPrefixObject(), nullptr);

    DDLRefUnit ref_unit(&metre, 1, &kilo);
    // Either null pointer is refused, and the power stays 1 because a failed create() changes
    // nothing.
    EXPECT_EQ(ref_unit.create(nullptr, 5, &kilo), ERR_POINTER);
    EXPECT_EQ(ref_unit.create(&metre, 5, nullptr), ERR_POINTER);
    EXPECT_EQ(ref_unit.getPower(), 1);
    // A derived unit can be referenced just like a base unit.
    DDLUnit other_unit("kmh", "1", "1", 0.0);
    EXPECT_TRUE(ku_util::result::isOk(ref_unit.create(&other_unit, 5, &kilo)));
    EXPECT_EQ(ref_unit.getName(), "kmh");
    EXPECT_EQ(ref_unit.getPower(), 5);
    EXPECT_FALSE(ref_unit.isPredefined());
    EXPECT_EQ(ref_unit.getCreationLevel(), 0);

    // The copy of an incomplete reference stays incomplete.
    const DDLRefUnit copy(without_prefix);
    EXPECT_FALSE(copy.isInitialized());
}

// Holds the units and prefixes that the reference units point to. They are not copied along with a
// reference unit, so they have to outlive every DDLUnit in the tests, which fixture members do.
class DDLUnitTest : public ::testing::Test
{
protected:
    DDLBaseunit metre{"Metre", "m", "length", 1};
    DDLBaseunit second{"Second", "s", "time", 1};
    DDLPrefix kilo{"kilo", "k", 3, 1};
    DDLPrefix none{"", "", 0, 1};

    // Returns a heap object with the prefix kilo, meant for addRefUnit() or setRefUnits(), which
    // take ownership. Calls that copy their input get local objects instead.
    DDLRefUnit* ref(IDDLUnit* unit, int power) { return new DDLRefUnit(unit, power, &kilo); }
};

TEST_F(DDLUnitTest, ValueConstructorCopiesTheReferenceUnits)
{
    // These live on the stack, which works only because the constructor clones them; a unit that
    // kept the pointers would delete objects it does not own.
    DDLRefUnit metre_ref(&metre, 1, &kilo);
    DDLRefUnit second_ref(&second, -1, &none);
    const DDLUnit unit("kmh", "1", "3.6", 0.5, {&metre_ref, &second_ref}, 2);
    EXPECT_TRUE(unit.isInitialized());
    ASSERT_EQ(unit.getRefUnits().size(), 2u);
    EXPECT_NE(unit.getRefUnits()[0], &metre_ref);
    // The clone is a new reference unit, but the unit and prefix behind it are the same objects.
    EXPECT_EQ(unit.getRefUnits()[0]->getUnitObject(), &metre);
    EXPECT_EQ(unit.getRefUnits()[1]->getPrefixObject(), &none);
    EXPECT_EQ(refNames(unit), (std::vector<std::string>{"Metre^1", "Second^-1"}));
    EXPECT_EQ(unit.getNumerator(), "1");
    EXPECT_EQ(unit.getDenominator(), "3.6");
    EXPECT_EQ(unit.getOffset(), 0.5);
}

TEST_F(DDLUnitTest, CopyIsDeepAndAlwaysInitialised)
{
    // Filled through setters alone, the source is never initialized, yet its copy is.
    DDLUnit source;
    source.setName("raw");
    source.addRefUnit(ref(&metre, 1), -1);
    EXPECT_FALSE(source.isInitialized());
    {
        DDLUnit copy(source);
        EXPECT_TRUE(copy.isInitialized());
        EXPECT_EQ(copy.getName(), "raw");
        ASSERT_EQ(copy.getRefUnits().size(), 1u);
        EXPECT_NE(copy.getRefUnits()[0], source.getRefUnits()[0]);
        EXPECT_EQ(copy.getRefUnits()[0]->getUnitObject(), &metre);
        // Changes the copy only; the source must still show power 1 once the copy is destroyed.
        copy.getRefUnits()[0]->setPower(7);
    }
    // The copy and its reference units are gone; the source's stay.
    EXPECT_EQ(refNames(source), std::vector<std::string>{"Metre^1"});
}

TEST_F(DDLUnitTest, MoveSwapAndAssign)
{
    DDLUnit source("kmh", "1", "3.6", 0.0, {}, 3);
    source.addRefUnit(ref(&metre, 1), -1);
    DDLUnit moved(std::move(source));
    EXPECT_EQ(moved.getName(), "kmh");
    EXPECT_EQ(moved.getCreationLevel(), 3);
    EXPECT_EQ(moved.getRefUnits().size(), 1u);
    // After the move the source is empty and no longer initialized, so its destructor has no
    // reference units left to delete.
    EXPECT_TRUE(source.getRefUnits().empty());
    EXPECT_FALSE(source.isInitialized());

    DDLUnit other("ms", "1", "1000", 1.0, {}, 2);
    // The two units differ in name, offset and number of reference units, so a member left out of
    // the swap shows up.
    swap(moved, other);
    EXPECT_EQ(moved.getName(), "ms");
    EXPECT_EQ(moved.getOffset(), 1.0);
    EXPECT_EQ(other.getName(), "kmh");
    EXPECT_EQ(other.getRefUnits().size(), 1u);

    moved = other;
    EXPECT_EQ(moved.getName(), "kmh");
    EXPECT_NE(moved.getRefUnits()[0], other.getRefUnits()[0]);
    // Assigning a unit without reference units must also drop the one that moved held before.
    moved = DDLUnit("s", "1", "1", 0.0);
    EXPECT_EQ(moved.getName(), "s");
    EXPECT_TRUE(moved.getRefUnits().empty());
}

TEST_F(DDLUnitTest, CreateReplacesTheReferenceUnitsByCopies)
{
    DDLUnit unit;
    DDLRefUnit given(&second, 2, &kilo);
    // Fails on the empty name before the given list is taken over, so the unit remains empty and
    // uninitialized.
    EXPECT_EQ(unit.create("", "1", "1", 0.0, {&given}, 2), ERR_INVALID_ARG);
    EXPECT_FALSE(unit.isInitialized());
    EXPECT_TRUE(unit.getRefUnits().empty());

    // Gives the unit an entry that create() has to replace: the result is Second^2 alone, not
    // both.
    unit.addRefUnit(ref(&metre, 1), -1);
    EXPECT_TRUE(ku_util::result::isOk(unit.create("u", "2", "3", 4.0, {&given}, 2)));
    EXPECT_TRUE(unit.isInitialized());
    EXPECT_EQ(unit.getCreationLevel(), 2);
    EXPECT_EQ(refNames(unit), std::vector<std::string>{"Second^2"});
    EXPECT_NE(unit.getRefUnits()[0], &given);

    // Re-created from its own list: the copies are made before the former
    // reference units are deleted.
    EXPECT_TRUE(ku_util::result::isOk(unit.create("u", "2", "3", 4.0, unit.getRefUnits(), 2)));
    EXPECT_EQ(refNames(unit), std::vector<std::string>{"Second^2"});
}

TEST_F(DDLUnitTest, AddAtPositions)
{
    struct Case
    {
        int position;
        std::vector<std::string> after;
    };
    // With two entries present, -1, 2 and 100 all append, since 2 is already the end. Position 0
    // inserts in front and 1 between the two.
    const Case cases[] = {
        {-1, {"Metre^1", "Metre^2", "Second^9"}}, {100, {"Metre^1", "Metre^2", "Second^9"}},
        {2, {"Metre^1", "Metre^2", "Second^9"}},  {0, {"Second^9", "Metre^1", "Metre^2"}},
        {1, {"Metre^1", "Second^9", "Metre^2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        DDLUnit unit("u", "1", "1", 0.0);
        unit.addRefUnit(ref(&metre, 1), -1);
        unit.addRefUnit(ref(&metre, 2), -1);
        // Null is ignored; an entry added here would shift every expected list.
        unit.addRefUnit(nullptr, 0);
        unit.addRefUnit(ref(&second, 9), c.position);
        EXPECT_EQ(refNames(unit), c.after);
    }
}

TEST_F(DDLUnitTest, RemoveMatchesTheUnitNameExactly)
{
    DDLUnit unit("u", "1", "1", 0.0);
    unit.addRefUnit(ref(&metre, 1), -1);
    unit.addRefUnit(ref(&second, 1), -1);
    unit.addRefUnit(ref(&metre, 2), -1);
    // The name is compared with case, and the prefix name "kilo" does not count although all three
    // entries use it.
    EXPECT_EQ(unit.removeRefUnit("metre"), ERR_NOT_FOUND);
    EXPECT_EQ(unit.removeRefUnit("kilo"), ERR_NOT_FOUND);
    EXPECT_EQ(refNames(unit).size(), 3u);
    // Two entries are named Metre, and one call removes only the first, leaving Metre^2.
    EXPECT_TRUE(ku_util::result::isOk(unit.removeRefUnit("Metre")));
    EXPECT_EQ(refNames(unit), (std::vector<std::string>{"Second^1", "Metre^2"}));
}

TEST_F(DDLUnitTest, CloneAndSetReferenceUnits)
{
    DDLUnit unit("u", "1", "1", 0.0);
    unit.addRefUnit(ref(&metre, 1), -1);
    unit.addRefUnit(ref(&second, 1), -1);

    // Copies of its own list.
    unit.cloneRefUnits(unit.getRefUnits());
    EXPECT_EQ(refNames(unit), (std::vector<std::string>{"Metre^1", "Second^1"}));

    DDLRefUnit given(&second, 4, &kilo);
    // The given object is local, so cloneRefUnits() must store a copy; setRefUnits() below takes
    // the pointers themselves.
    unit.cloneRefUnits({&given});
    EXPECT_EQ(refNames(unit), std::vector<std::string>{"Second^4"});
    EXPECT_NE(unit.getRefUnits()[0], &given);

    // Handed over: the unit owns them; the former one that is kept stays,
    // the other former ones are deleted.
    DDLRefUnit* kept = unit.getRefUnits()[0];
    DDLRefUnit* added = ref(&metre, 3);
    // The list mixes a new object with one the unit already owns. The kept one must be neither
    // deleted nor cloned, which the pointer comparison below checks along with the new order.
    unit.setRefUnits({added, kept});
    EXPECT_EQ(unit.getRefUnits()[0], added);
    EXPECT_EQ(unit.getRefUnits()[1], kept);
    EXPECT_EQ(refNames(unit), (std::vector<std::string>{"Metre^3", "Second^4"}));
    // An empty list drops both entries, so added and kept must not be used after this call.
    unit.setRefUnits({});
    EXPECT_TRUE(unit.getRefUnits().empty());
}

} // namespace
