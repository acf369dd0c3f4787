# Sources of the save storage (db, its codec in utl and the encrypted
# connection in dragon/core), listed for the test and benchmark programs that
# build it without the rest of the game.
set(TW_DB_SOURCES
    ${PROJECT_SOURCE_DIR}/src/utl/SaltedCodec.cpp
    ${PROJECT_SOURCE_DIR}/src/utl/XDBValueHelp.cpp)
