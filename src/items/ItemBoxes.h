#pragma once

// The item forms' text boxes by their index in the txtFields array, shared by the item editor,
// the record form and their tests.
namespace ItemBox
{
enum : int {
    Annotate = 0,
    Code = 1,
    Color = 2,
    Id = 6, // hidden; the editor dialog only
    Name = 8,
    Outlook = 9,
    Price = 10,
    Spec = 12,
    Stuff = 13,
    Category = 14, // hidden
    Unit = 15,
    Weight = 16,
};
} // namespace ItemBox
