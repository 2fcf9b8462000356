<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:q><ogr:g><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:g></ogr:q></gml:featureMember>
</ogr:FeatureCollection>
<GMLFeatureClassList>
  <GMLFeatureClass><Name>q</Name><ElementPath>p</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
  <GMLFeatureClass><Name>p</Name><ElementPath>q</ElementPath><GeometryType>1</GeometryType></GMLFeatureClass>
</GMLFeatureClassList>
