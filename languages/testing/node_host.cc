// Debian's node: its main over libnode, built for the build's architecture, so that the Node
// example's addon loads the build's library whatever architecture the machine's nodejs is.
#include <node.h>

int main(int argc, char** argv) { return node::Start(argc, argv); }
