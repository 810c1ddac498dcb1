<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The gain boxes and master level strips show their English texts in Chinese too. -->
<TS version="2.1" language="zh_CN">
</TS>
