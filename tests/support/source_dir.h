#pragma once
// The source tree the tests were built from (fixtures, sample decks, the sources themselves).
// Kept out of the compile flags of every test so that the compiler cache hits across clones.
const char* tolva_source_dir();
// The stand-in solver that the solver tests run (tests/solver/fake_solver), kept out of the
// flags of their objects for the same reason.
const char* tolva_fake_solver();
