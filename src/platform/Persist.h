// Makes changes in the data directory outlive the page. A desktop's file system keeps them
// already; a browser keeps its files in memory, and the page writes them back to IndexedDB
// when asked (web/index.html).
#pragma once

void PersistDataDirectory();
