#pragma once

class CJoint;

// The result of every operation that joins two joints.
enum tConnectRailsRes : int
{
    kCRR_OK = 0,
    kCRR_NothingToJoin = 2,
    kCRR_SameJoint = 3,
    kCRR_BadAngle = 6,
    kCRR_DifferentHeight = 7,
    kCRR_AlreadyConnected = 8,
    kCRR_DifferentScale = 9,
    kCRR_NotATrackLibrary = 10
};

// The utilities shared by the operations that join two joints.
class UConnectRails
{
public:
    // Whether two joints may be joined: 3 the same joint, 6 directions more than 90 degrees
    // from opposite, 7 heights more than 0.01 mm apart, 8 either connected, 9 elements of
    // different model scales, else 0; the first failing test decides.
    static tConnectRailsRes TestJointPair(const CJoint* a, const CJoint* b);
    // The tests of TestJointPair that do not look at directions: 7, 8, 9 or 0.
    static tConnectRailsRes TestHeightsPeersAndScales(const CJoint* a, const CJoint* b);
};
