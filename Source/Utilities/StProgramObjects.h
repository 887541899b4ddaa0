#pragma once

// The owner of the program-wide objects of the model: every program makes one first thing in
// main (after setting its identity) and keeps it until main returns. It sets them up in the
// order in which they depend on each other and tears them down in reverse before main
// returns, so that none of them is destroyed in the exit handlers, in whatever order their
// statics happened to be made and after what they still use:
//
//   the joint registry (CWSJointsManager)   made here; gone last
//   the railset folder (CRailsetFolder)     made on first use; gone before the registry
//   the stock (CStock)                      made here
//   the editing state (EData)               set up here; its worksheet deleted at the end
//   the connect-with-tracks task            made here; a search still going ends first
//   the undo attachment (CQVUndoAttachment) made here; gone first, with the actions it holds
//
// The singletons keep their Instance(): while the owner lives they answer as before. Once it
// is gone they are not made again: Instance() answers null (the task and the editing state,
// never destroyed, stay as empty shells), so a destructor that still asks gets nothing.
// Without an owner (the tests) they are made on first use and reset by the tests.
// One owner at a time, on the main thread.
class StProgramObjects
{
public:
    StProgramObjects();
    ~StProgramObjects();
    StProgramObjects(const StProgramObjects&) = delete;
    StProgramObjects& operator=(const StProgramObjects&) = delete;

    // Whether an owner has torn the objects down (and no new one has been made since).
    static bool HaveEnded();
    // Tests: lets the singletons be made on first use again after an owner has gone.
    static void ResetForTesting();
};
